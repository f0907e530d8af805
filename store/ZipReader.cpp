// The ZIP reader: archives from any ordinary writer (no ZIP64, no encryption, no
// multi-disk sets), every field checked against the bytes actually there.
#include "store/ZipArchive.h"
#include "store/ZipFormat.h"
#include "store/ZlibStream.h"

#include <cstring>
#include <new>

using namespace zipformat;

namespace {

struct CentralRecord
{
    uint16_t flags;
    uint16_t method;
    uint16_t dosTime;
    uint16_t dosDate;
    uint32_t crc;
    uint32_t compressedSize;
    uint32_t size;
    const uint8_t* name;
    uint16_t nameLen;
    const uint8_t* extra;
    uint16_t extraLen;
    uint32_t externalAttributes;
    uint32_t localOffset;
};

struct UnixTimes
{
    bool has[3] = {false, false, false};
    uint32_t value[3] = {0, 0, 0};
};

// Reads the "UT" field if one is present; malformed extra data is ignored,
// as it does not affect the entry's contents.
UnixTimes ParseUnixTimes(const uint8_t* extra, size_t length)
{
    UnixTimes times;
    size_t pos = 0;
    while (length - pos >= 4)
    {
        const uint16_t id = Get16(extra + pos);
        const uint16_t fieldLen = Get16(extra + pos + 2);
        pos += 4;
        if (fieldLen > length - pos)
        {
            break;
        }
        if (id == kExtTimeId && fieldLen >= 1)
        {
            const uint8_t flags = extra[pos];
            size_t at = 1;
            for (int i = 0; i < 3; ++i)
            {
                if ((flags & (1 << i)) && fieldLen - at >= 4)
                {
                    times.has[i] = true;
                    times.value[i] = Get32(extra + pos + at);
                    at += 4;
                }
            }
            break;
        }
        pos += fieldLen;
    }
    return times;
}

bool FindEndRecord(const uint8_t* data, size_t size, size_t& endPos, std::string* error)
{
    if (size < kEndRecordSize)
    {
        return Fail(error, "data is too short to be a ZIP archive (" + std::to_string(size) + " bytes)");
    }
    const size_t maxBack = kEndRecordSize + 0xFFFF + kZipMaxTrailingBytes;
    const size_t lowest = size > maxBack ? size - maxBack : 0;
    for (size_t pos = size - kEndRecordSize + 1; pos-- > lowest;)
    {
        if (Get32(data + pos) != kEndSig)
        {
            continue;
        }
        const size_t recordEnd = pos + kEndRecordSize + Get16(data + pos + 20);
        if (recordEnd <= size && size - recordEnd <= kZipMaxTrailingBytes)
        {
            endPos = pos;
            return true;
        }
    }
    return Fail(error, "no ZIP end-of-central-directory record found (not a ZIP archive, or damaged)");
}

// Inflates exactly outSize bytes into out and returns their CRC-32. The vector
// grows one slice at a time, so zeroing, inflating and checking a slice all
// happen while it is still in cache.
bool InflateRaw(const uint8_t* in, size_t inSize, size_t outSize, std::vector<uint8_t>& out, uint32_t& crc,
                std::string& why)
{
    CInflateStream inflater;
    if (!inflater)
    {
        why = "zlib could not start an inflate stream";
        return false;
    }
    z_stream& strm = inflater.Get();
    out.clear();
    out.reserve(outSize);
    // zlib refuses null buffers even when they are empty.
    uint8_t dummy = 0;
    strm.next_in = const_cast<Bytef*>(inSize ? in : &dummy);
    strm.avail_in = uInt(inSize);
    uLong running = crc32(0L, Z_NULL, 0);
    int ret = Z_OK;
    do
    {
        const size_t start = out.size();
        const size_t slice = std::min(outSize - start, kInflateSlice);
        out.resize(start + slice);
        strm.next_out = slice ? out.data() + start : &dummy;
        strm.avail_out = uInt(slice);
        ret = inflate(&strm, Z_NO_FLUSH);
        const size_t got = slice - strm.avail_out;
        out.resize(start + got);
        if (got > 0)
        {
            running = crc32(running, out.data() + start, uInt(got));
        }
    } while ((ret == Z_OK || ret == Z_BUF_ERROR) && strm.avail_out == 0 && out.size() < outSize);
    bool overflow = false;
    if ((ret == Z_OK || ret == Z_BUF_ERROR) && out.size() == outSize)
    {
        // Full: the stream must end here without giving another byte.
        uint8_t probe = 0;
        strm.next_out = &probe;
        strm.avail_out = 1;
        ret = inflate(&strm, Z_NO_FLUSH);
        overflow = strm.avail_out == 0;
    }
    const bool inLeft = strm.avail_in != 0;
    const std::string message = strm.msg ? strm.msg : "";
    crc = uint32_t(running);

    switch (ret)
    {
    case Z_STREAM_END:
        if (overflow)
        {
            why = "compressed data inflates to more bytes than declared";
            return false;
        }
        if (out.size() != outSize)
        {
            why = "compressed data inflates to fewer bytes than declared";
            return false;
        }
        if (inLeft)
        {
            why = "compressed data ends before its declared compressed size";
            return false;
        }
        return true;
    case Z_DATA_ERROR:
        why = "compressed data is damaged (" + message + ")";
        return false;
    case Z_MEM_ERROR:
        why = "out of memory while inflating";
        return false;
    default:
        why = overflow ? "compressed data inflates to more bytes than declared" : "compressed data is truncated";
        return false;
    }
}

bool ReadCentralRecord(const uint8_t* data, size_t cdEnd, size_t& pos, CentralRecord& rec, std::string& why)
{
    if (!Fits(cdEnd, pos, kCentralHeaderSize))
    {
        why = "central directory is truncated";
        return false;
    }
    const uint8_t* p = data + pos;
    if (Get32(p) != kCentralSig)
    {
        why = "central directory header signature is wrong";
        return false;
    }
    rec.flags = Get16(p + 8);
    rec.method = Get16(p + 10);
    rec.dosTime = Get16(p + 12);
    rec.dosDate = Get16(p + 14);
    rec.crc = Get32(p + 16);
    rec.compressedSize = Get32(p + 20);
    rec.size = Get32(p + 24);
    rec.nameLen = Get16(p + 28);
    rec.extraLen = Get16(p + 30);
    const uint16_t commentLen = Get16(p + 32);
    const uint16_t diskStart = Get16(p + 34);
    rec.externalAttributes = Get32(p + 38);
    rec.localOffset = Get32(p + 42);

    const uint64_t variable = uint64_t(rec.nameLen) + rec.extraLen + commentLen;
    if (!Fits(cdEnd, pos + kCentralHeaderSize, variable))
    {
        why = "central directory header runs past the directory";
        return false;
    }
    rec.name = p + kCentralHeaderSize;
    rec.extra = rec.name + rec.nameLen;
    pos += kCentralHeaderSize + size_t(variable);

    if (rec.compressedSize == kZip64Marker32 || rec.size == kZip64Marker32 || rec.localOffset == kZip64Marker32 ||
        diskStart == kZip64Marker16)
    {
        why = "ZIP64 entries are not supported";
        return false;
    }
    if (diskStart != 0)
    {
        why = "multi-disk archives are not supported";
        return false;
    }
    if (rec.flags & (kFlagEncrypted | kFlagStrongEncryption | kFlagMaskedHeaders))
    {
        why = "encrypted entries are not supported";
        return false;
    }
    if (rec.method != kMethodStored && rec.method != kMethodDeflated)
    {
        why = "compression method " + std::to_string(rec.method) + " is not supported";
        return false;
    }
    if (rec.size > kZipMaxInflatedSize)
    {
        why = "entry declares " + std::to_string(rec.size) + " bytes, more than the 1 GiB supported";
        return false;
    }
    if (rec.method == kMethodStored && rec.compressedSize != rec.size)
    {
        why = "stored entry has different compressed and uncompressed sizes";
        return false;
    }
    if (rec.method == kMethodDeflated && rec.size > uint64_t(rec.compressedSize) * kMaxDeflateRatio + 1024)
    {
        why = "entry declares more data than its compressed size can hold";
        return false;
    }
    return true;
}

bool CheckDescriptor(const uint8_t* data, size_t size, size_t pos, const CentralRecord& rec)
{
    auto matches = [&](size_t at) {
        return Fits(size, at, 12) && Get32(data + at) == rec.crc && Get32(data + at + 4) == rec.compressedSize &&
               Get32(data + at + 8) == rec.size;
    };
    if (Fits(size, pos, 4) && Get32(data + pos) == kDescriptorSig && matches(pos + 4))
    {
        return true;
    }
    return matches(pos);
}

bool ReadEntry(const uint8_t* data, size_t size, const CentralRecord& rec, ZipEntry& entry, std::string& why)
{
    if (!Fits(size, rec.localOffset, kLocalHeaderSize))
    {
        why = "local header lies outside the archive";
        return false;
    }
    const uint8_t* p = data + rec.localOffset;
    if (Get32(p) != kLocalSig)
    {
        why = "local header signature is wrong";
        return false;
    }
    const uint16_t flags = Get16(p + 6);
    const uint16_t method = Get16(p + 8);
    const uint16_t nameLen = Get16(p + 26);
    const uint16_t extraLen = Get16(p + 28);
    const uint64_t nameAt = uint64_t(rec.localOffset) + kLocalHeaderSize;
    const uint64_t dataAt = nameAt + nameLen + extraLen;
    if (!Fits(size, nameAt, uint64_t(nameLen) + extraLen))
    {
        why = "local header runs past the end of the archive";
        return false;
    }
    if (flags & (kFlagEncrypted | kFlagStrongEncryption))
    {
        why = "encrypted entries are not supported";
        return false;
    }
    if (method != rec.method)
    {
        why = "local header and central directory disagree on the method";
        return false;
    }
    if (nameLen != rec.nameLen || std::memcmp(data + nameAt, rec.name, nameLen) != 0)
    {
        why = "local header and central directory disagree on the name";
        return false;
    }
    if (!Fits(size, dataAt, rec.compressedSize))
    {
        why = "entry data runs past the end of the archive";
        return false;
    }
    if (flags & kFlagDescriptor)
    {
        if (!CheckDescriptor(data, size, size_t(dataAt) + rec.compressedSize, rec))
        {
            why = "data descriptor is missing or disagrees with the central directory";
            return false;
        }
    }
    else if (Get32(p + 14) != rec.crc || Get32(p + 18) != rec.compressedSize || Get32(p + 22) != rec.size)
    {
        why = "local header and central directory disagree on CRC or sizes";
        return false;
    }

    const uint8_t* packed = data + dataAt;
    uint32_t crc = 0;
    if (rec.method == kMethodStored)
    {
        entry.data.assign(packed, packed + rec.size);
        crc = Crc32Of(entry.data.data(), entry.data.size());
    }
    else
    {
        if (!InflateRaw(packed, rec.compressedSize, rec.size, entry.data, crc, why))
        {
            return false;
        }
    }
    if (crc != rec.crc)
    {
        why = "CRC-32 mismatch";
        return false;
    }

    entry.name.assign(reinterpret_cast<const char*>(rec.name), rec.nameLen);
    entry.method = rec.method;
    entry.dosDate = rec.dosDate;
    entry.dosTime = rec.dosTime;
    entry.dosAttributes = uint8_t(rec.externalAttributes);

    // The local field usually carries all three times; the central one only the first.
    const UnixTimes local = ParseUnixTimes(data + nameAt + nameLen, extraLen);
    const UnixTimes central = ParseUnixTimes(rec.extra, rec.extraLen);
    bool* has[3] = {&entry.hasModified, &entry.hasAccessed, &entry.hasCreated};
    uint32_t* value[3] = {&entry.modified, &entry.accessed, &entry.created};
    for (int i = 0; i < 3; ++i)
    {
        const UnixTimes& from = local.has[i] ? local : central;
        *has[i] = from.has[i];
        *value[i] = from.value[i];
    }
    return true;
}

bool ReadZipImpl(const uint8_t* data, size_t size, std::vector<ZipEntry>& entries, std::string* error)
{
    size_t endPos = 0;
    if (!FindEndRecord(data, size, endPos, error))
    {
        return false;
    }
    const uint8_t* end = data + endPos;
    const uint16_t disk = Get16(end + 4);
    const uint16_t cdDisk = Get16(end + 6);
    const uint16_t diskEntries = Get16(end + 8);
    const uint16_t totalEntries = Get16(end + 10);
    const uint32_t cdSize = Get32(end + 12);
    const uint32_t cdOffset = Get32(end + 16);

    if (diskEntries == kZip64Marker16 || totalEntries == kZip64Marker16 || cdSize == kZip64Marker32 ||
        cdOffset == kZip64Marker32 || (endPos >= 20 && Get32(end - 20) == kZip64LocatorSig))
    {
        return Fail(error, "ZIP64 archives are not supported");
    }
    if (disk != 0 || cdDisk != 0 || diskEntries != totalEntries)
    {
        return Fail(error, "multi-disk archives are not supported");
    }
    if (!Fits(endPos, cdOffset, cdSize))
    {
        return Fail(error, "central directory lies outside the archive");
    }
    if (uint64_t(totalEntries) * kCentralHeaderSize > cdSize)
    {
        return Fail(error, "central directory is too small for its entry count");
    }

    // All records are checked, and the total size capped, before anything is inflated.
    std::vector<CentralRecord> records(totalEntries);
    const size_t cdEnd = size_t(cdOffset) + cdSize;
    size_t pos = cdOffset;
    uint64_t total = 0;
    std::string why;
    for (uint32_t i = 0; i < totalEntries; ++i)
    {
        if (!ReadCentralRecord(data, cdEnd, pos, records[i], why))
        {
            return Fail(error, "entry " + std::to_string(i + 1) + ": " + why);
        }
        total += records[i].size;
        if (total > kZipMaxInflatedSize)
        {
            return Fail(error, "archive inflates to more than the 1 GiB supported");
        }
    }

    entries.resize(totalEntries);
    for (uint32_t i = 0; i < totalEntries; ++i)
    {
        if (!ReadEntry(data, size, records[i], entries[i], why))
        {
            return Fail(error, "entry " + std::to_string(i + 1) + ": " + why);
        }
    }
    return true;
}

}  // namespace

bool ReadZip(const uint8_t* data, size_t size, std::vector<ZipEntry>& entries, std::string* error)
{
    entries.clear();
    try
    {
        if (!ReadZipImpl(data, size, entries, error))
        {
            entries.clear();
            return false;
        }
        return true;
    }
    catch (const std::bad_alloc&)
    {
        entries.clear();
        return Fail(error, "out of memory while reading the ZIP archive");
    }
}

bool ReadZip(const std::vector<uint8_t>& archive, std::vector<ZipEntry>& entries, std::string* error)
{
    return ReadZip(archive.data(), archive.size(), entries, error);
}
