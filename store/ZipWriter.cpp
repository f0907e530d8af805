// The one-entry ZIP writer of the sealed containers.
#include "store/ZipArchive.h"
#include "store/ZipFormat.h"
#include "store/ZlibStream.h"

#include <cstring>
#include <new>

using namespace zipformat;

namespace {

// Writes the four fields that the local and central headers share after their version fields:
// flags, method, DOS time and DOS date, so both headers hold the same values there.
void AppendHeaderTail(std::vector<uint8_t>& v, const ZipFileInfo& info, uint16_t method)
{
    Append16(v, 0);  // general-purpose flags: sizes and CRC are in the headers
    Append16(v, method);
    Append16(v, info.dosTime);
    Append16(v, info.dosDate);
}

// Deflates data into archive starting at its current end, growing it as needed.
// Returns the compressed size through produced, and the CRC of the input.
bool DeflateInto(const uint8_t* data, size_t size, std::vector<uint8_t>& archive, size_t& produced, uint32_t& crc,
                 std::string* error)
{
    // The stream is ended by its destructor on every return and on a throw from a vector resize,
    // so no path below needs its own cleanup.
    CDeflateStream deflater;
    if (!deflater)
    {
        return Fail(error, "zlib could not start a deflate stream");
    }
    z_stream& strm = deflater.Get();

    const size_t start = archive.size();
    // Starts with room for a quarter of the input plus 4096 bytes. For 1,048,576 input bytes that
    // is 266,240, and the first growth below takes it to 403,456.
    size_t room = size / 4 + 4096;
    // Reserving trailer and padding space now keeps the appends that WriteZip makes after the data
    // from reallocating.
    archive.reserve(start + room + kTrailerSize + 8);
    archive.resize(start + room);
    produced = 0;
    // crc32 with a null buffer returns zlib's starting CRC value, and each chunk is folded in as
    // it is fed, so the input is read once.
    uLong runningCrc = crc32(0L, Z_NULL, 0);
    size_t consumed = 0;
    int ret = Z_OK;
    do
    {
        const size_t n = std::min(size - consumed, kChunk);
        // Z_FINISH goes only with the last chunk. For empty input the first pass has n of 0 and
        // finishes at once, which writes an empty deflate stream.
        const int flush = (consumed + n == size) ? Z_FINISH : Z_NO_FLUSH;
        if (n > 0)
        {
            runningCrc = crc32(runningCrc, data + consumed, uInt(n));
        }
        strm.next_in = const_cast<Bytef*>(data + consumed);
        strm.avail_in = uInt(n);
        consumed += n;
        do
        {
            // When the buffer is full, the room grows by half plus 4096 bytes. Resize may move the
            // vector, so next_out is recomputed from data() on each pass.
            if (produced == room)
            {
                room += room / 2 + 4096;
                archive.reserve(start + room + kTrailerSize + 8);
                archive.resize(start + room);
            }
            // avail_out is a uInt, so one call gets at most 2^30 bytes even when more room is
            // free.
            const size_t avail = std::min(room - produced, size_t(1) << 30);
            strm.next_out = archive.data() + start + produced;
            strm.avail_out = uInt(avail);
            ret = deflate(&strm, flush);
            // Bytes written by this call are the room offered minus what deflate left unused.
            produced += avail - strm.avail_out;
            if (ret == Z_STREAM_ERROR)
            {
                return Fail(error, "zlib deflate failed");
            }
        } while (strm.avail_out == 0 || (flush == Z_FINISH && ret != Z_STREAM_END));
    } while (ret != Z_STREAM_END);
    // Trims the unused growth room so the archive ends right after the compressed data.
    archive.resize(start + produced);
    crc = uint32_t(runningCrc);
    return true;
}

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool EndsWithNoCase(const std::string& s, const char* suffix)
{
    // Compares only the last strlen(suffix) bytes and folds ASCII letters alone; a name shorter
    // than the suffix never matches.
    const size_t n = std::strlen(suffix);
    if (s.size() < n)
    {
        return false;
    }
    for (size_t i = 0; i < n; ++i)
    {
        if (AsciiLower(s[s.size() - n + i]) != AsciiLower(suffix[i]))
        {
            return false;
        }
    }
    return true;
}
}  // namespace

bool ZipNameWantsStored(const std::string& name)
{
    // Names ending in any of these, in any letter case, are stored rather than deflated, for
    // example "notes.GZ". ".Z" therefore also catches a lower-case ".z".
    static const char* const kPacked[] = {".Z", ".zip", ".zoo", ".arc", ".lzh", ".arj", ".gz", ".tgz"};
    for (const char* suffix : kPacked)
    {
        if (EndsWithNoCase(name, suffix))
        {
            return true;
        }
    }
    return false;
}

bool WriteZip(const ZipFileInfo& info, const uint8_t* data, size_t size, std::vector<uint8_t>& archive,
              std::string* error)
{
    // Clearing first means the archive is empty after every failure below, never a half-written
    // record.
    archive.clear();
    if (info.name.empty())
    {
        return Fail(error, "ZIP entry name is empty");
    }
    // The name length goes in a 16-bit header field.
    if (info.name.size() > 0xFFFF)
    {
        return Fail(error, "ZIP entry name is longer than 65535 bytes");
    }
    // A size at or above this marker would need ZIP64 records, which this writer never writes.
    if (uint64_t(size) >= kZip64Marker32)
    {
        return Fail(error, "file is too large for a ZIP archive without ZIP64");
    }

    try
    {
        const uint16_t method = ZipNameWantsStored(info.name) ? kMethodStored : kMethodDeflated;
        const uint16_t nameLen = uint16_t(info.name.size());
        const size_t headerSize = kLocalHeaderSize + nameLen + kLocalExtraSize;
        // Room for the trailer and the container padding, so neither reallocates.
        const size_t reserveTail = nameLen + kTrailerSize + 8;
        // The first guess assumes deflate shrinks data to a quarter, while stored data needs its
        // full size.
        archive.reserve(headerSize + (method == kMethodStored ? size : size / 4) + reserveTail);

        Append32(archive, kLocalSig);
        Append16(archive, kVersionNeeded);
        AppendHeaderTail(archive, info, method);
        Append32(archive, 0);  // CRC and sizes are patched in below
        Append32(archive, 0);
        Append32(archive, 0);
        Append16(archive, nameLen);
        Append16(archive, uint16_t(kLocalExtraSize));
        archive.insert(archive.end(), info.name.begin(), info.name.end());
        // The extra field is an extended timestamp. Its 16-bit length counts everything after the
        // 4-byte ID and length, here a flags byte and three 32-bit times.
        Append16(archive, kExtTimeId);
        Append16(archive, uint16_t(kLocalExtraSize - 4));
        archive.push_back(kExtTimeAll);
        Append32(archive, info.modified);
        Append32(archive, info.accessed);
        Append32(archive, info.created);

        uint32_t crc = 0;
        size_t packed = 0;
        if (method == kMethodStored)
        {
            // Stored data is copied as is, so its CRC is taken over the whole buffer in one call
            // and the packed size equals the input size.
            crc = Crc32Of(data, size);
            archive.insert(archive.end(), data, data + size);
            packed = size;
        }
        else if (!DeflateInto(data, size, archive, packed, crc, error))
        {
            // The error message comes from DeflateInto; the partly built archive is dropped.
            archive.clear();
            return false;
        }
        // Deflate can expand data that does not compress, so the packed size is checked on its
        // own.
        if (uint64_t(packed) >= kZip64Marker32)
        {
            archive.clear();
            return Fail(error, "compressed data is too large for a ZIP archive without ZIP64");
        }
        // These offsets follow the 4-byte signature and five 16-bit fields (version, flags,
        // method, time, date). That gives 4 + 5 × 2 = 14 for the CRC, then 18 and 22 for the two
        // 32-bit sizes.
        Put32(archive.data() + 14, crc);
        Put32(archive.data() + 18, uint32_t(packed));
        Put32(archive.data() + 22, uint32_t(size));

        // The deflate path reserved only trailer room, not room for the name that is copied again
        // below, so capacity is topped up once here.
        if (archive.capacity() - archive.size() < reserveTail)
        {
            archive.reserve(archive.size() + reserveTail);
        }
        // The central directory starts right after the single local record.
        const size_t cdOffset = archive.size();
        Append32(archive, kCentralSig);
        Append16(archive, kVersionMadeBy);
        Append16(archive, kVersionNeeded);
        AppendHeaderTail(archive, info, method);
        Append32(archive, crc);
        Append32(archive, uint32_t(packed));
        Append32(archive, uint32_t(size));
        Append16(archive, nameLen);
        Append16(archive, uint16_t(kCentralExtraSize));
        Append16(archive, 0);  // comment
        Append16(archive, 0);  // disk
        Append16(archive, 0);  // internal attributes
        Append32(archive, info.dosAttributes);
        // The one entry's local header begins the archive, so its offset is 0.
        Append32(archive, 0);  // local header offset
        archive.insert(archive.end(), info.name.begin(), info.name.end());
        Append16(archive, kExtTimeId);
        // The central copy of the timestamp field keeps the same flags byte but carries only the
        // modification time.
        Append16(archive, uint16_t(kCentralExtraSize - 4));
        archive.push_back(kExtTimeAll);
        Append32(archive, info.modified);
        const size_t cdSize = archive.size() - cdOffset;

        // The end record holds disk numbers 0 and 0, one entry on this disk and one in total, the
        // directory's size and offset, and no comment.
        Append32(archive, kEndSig);
        Append16(archive, 0);
        Append16(archive, 0);
        Append16(archive, 1);
        Append16(archive, 1);
        Append32(archive, uint32_t(cdSize));
        Append32(archive, uint32_t(cdOffset));
        Append16(archive, 0);
        return true;
    }
    catch (const std::bad_alloc&)
    {
        archive.clear();
        return Fail(error, "out of memory while building the ZIP archive");
    }
}
