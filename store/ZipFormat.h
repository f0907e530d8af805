#pragma once

// The ZIP format as the reader and the writer share it: record signatures, header
// sizes, flags and methods, little-endian access and the CRC. Internal to the store.

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zipformat {

constexpr uint32_t kLocalSig = 0x04034B50;
constexpr uint32_t kCentralSig = 0x02014B50;
constexpr uint32_t kEndSig = 0x06054B50;
constexpr uint32_t kDescriptorSig = 0x08074B50;
constexpr uint32_t kZip64LocatorSig = 0x07064B50;

constexpr uint16_t kVersionMadeBy = 0x0C99;
constexpr uint16_t kVersionNeeded = 0x0063;
constexpr uint16_t kExtTimeId = 0x5455;
constexpr uint8_t kExtTimeAll = 7;

constexpr uint16_t kFlagEncrypted = 0x0001;
constexpr uint16_t kFlagDescriptor = 0x0008;
constexpr uint16_t kFlagStrongEncryption = 0x0040;
constexpr uint16_t kFlagMaskedHeaders = 0x2000;

constexpr uint16_t kMethodStored = 0;
constexpr uint16_t kMethodDeflated = 8;

constexpr size_t kLocalHeaderSize = 30;
constexpr size_t kCentralHeaderSize = 46;
constexpr size_t kEndRecordSize = 22;
constexpr size_t kLocalExtraSize = 4 + 1 + 3 * 4;
constexpr size_t kCentralExtraSize = 4 + 1 + 4;
constexpr size_t kTrailerSize = kCentralHeaderSize + kCentralExtraSize + kEndRecordSize;

// All ones in a size, offset or count field means the real value is in a ZIP64 record.
constexpr uint32_t kZip64Marker32 = 0xFFFFFFFF;
constexpr uint16_t kZip64Marker16 = 0xFFFF;

// Deflate cannot expand by more than 1032:1 (258-byte matches in two bits).
constexpr uint64_t kMaxDeflateRatio = 1032;

constexpr size_t kChunk = 256 * 1024;
constexpr size_t kInflateSlice = 64 * 1024;

inline bool Fail(std::string* error, const std::string& message)
{
    if (error)
    {
        *error = message;
    }
    return false;
}

inline uint16_t Get16(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

inline uint32_t Get32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

inline void Put32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

inline void Append16(std::vector<uint8_t>& v, uint16_t x)
{
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}

inline void Append32(std::vector<uint8_t>& v, uint32_t x)
{
    Append16(v, uint16_t(x));
    Append16(v, uint16_t(x >> 16));
}

// True when [offset, offset + length) lies inside a buffer of size bytes.
inline bool Fits(size_t size, uint64_t offset, uint64_t length)
{
    return offset <= size && length <= size - offset;
}

inline uint32_t Crc32Of(const uint8_t* data, size_t size)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    while (size > 0)
    {
        const size_t n = std::min(size, kChunk);
        crc = crc32(crc, data, uInt(n));
        data += n;
        size -= n;
    }
    return uint32_t(crc);
}

}  // namespace zipformat
