/*
 * Exercises the ZIP writer and reader with three kinds of input: archives WriteZip produces, byte
 * fixtures from other writers, and archives hand-assembled by BuildArchive from RawEntry
 * descriptions. Little-endian Get and Put helpers read and patch header fields at fixed offsets,
 * so each damage test copies a good archive, changes one field and expects ReadZip to fail with a
 * message fragment. zlib supplies the reference CRC-32 and the raw deflate and inflate used to
 * build payloads and to check the writer's output without going through the reader. Failure paths
 * are also checked to leave the output vector empty.
 */
#include "store/ZipArchive.h"

#include "tests/kit/Bytes.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// ---- fixtures made once with standard tools ----

// python3 zipfile writing to a non-seekable stream: two deflated entries with
// signed data descriptors ("logs/scan.txt", 108 bytes; "empty.dat", 0 bytes)
// and the archive comment "fixture".
const uint8_t kPyDescriptor[] = {
    0x50, 0x4B, 0x03, 0x04, 0x14, 0x00, 0x08, 0x00, 0x08, 0x00, 0x2D, 0x79, 0x6E, 0x52, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0D, 0x00, 0x00, 0x00, 0x6C, 0x6F, 0x67, 0x73, 0x2F, 0x73, 0x63, 0x61,
    0x6E, 0x2E, 0x74, 0x78, 0x74, 0x2B, 0x4E, 0x4E, 0xCC, 0x53, 0xC8, 0xCF, 0xE6, 0xE5, 0x2A, 0xA6, 0x3D, 0x03, 0x00,
    0x50, 0x4B, 0x07, 0x08, 0x51, 0xC8, 0xEF, 0x1E, 0x0E, 0x00, 0x00, 0x00, 0x6C, 0x00, 0x00, 0x00, 0x50, 0x4B, 0x03,
    0x04, 0x14, 0x00, 0x08, 0x00, 0x08, 0x00, 0x7D, 0xBF, 0x9F, 0x27, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00, 0x65, 0x6D, 0x70, 0x74, 0x79, 0x2E, 0x64, 0x61, 0x74, 0x03, 0x00,
    0x50, 0x4B, 0x07, 0x08, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x50, 0x4B, 0x01,
    0x02, 0x14, 0x03, 0x14, 0x00, 0x08, 0x00, 0x08, 0x00, 0x2D, 0x79, 0x6E, 0x52, 0x51, 0xC8, 0xEF, 0x1E, 0x0E, 0x00,
    0x00, 0x00, 0x6C, 0x00, 0x00, 0x00, 0x0D, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x6C, 0x6F, 0x67, 0x73, 0x2F, 0x73, 0x63, 0x61, 0x6E, 0x2E, 0x74, 0x78, 0x74, 0x50,
    0x4B, 0x01, 0x02, 0x14, 0x03, 0x14, 0x00, 0x08, 0x00, 0x08, 0x00, 0x7D, 0xBF, 0x9F, 0x27, 0x00, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x80, 0x01, 0x49, 0x00, 0x00, 0x00, 0x65, 0x6D, 0x70, 0x74, 0x79, 0x2E, 0x64, 0x61, 0x74, 0x50, 0x4B, 0x05,
    0x06, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02, 0x00, 0x72, 0x00, 0x00, 0x00, 0x82, 0x00, 0x00, 0x00, 0x07, 0x00,
    0x66, 0x69, 0x78, 0x74, 0x75, 0x72, 0x65,
};

// zip -0: "readme.txt" stored, with "UT" (flags 3) and "ux" extra fields.
const uint8_t kZipStored[] = {
    0x50, 0x4B, 0x03, 0x04, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x5C, 0x64, 0x5D, 0x50, 0xE9, 0xF3, 0x7A, 0x3C, 0x20,
    0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x1C, 0x00, 0x72, 0x65, 0x61, 0x64, 0x6D, 0x65, 0x2E, 0x74,
    0x78, 0x74, 0x55, 0x54, 0x09, 0x00, 0x03, 0x70, 0x5A, 0x5A, 0x5E, 0x70, 0x5A, 0x5A, 0x5E, 0x75, 0x78, 0x0B, 0x00,
    0x01, 0x04, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x73, 0x74, 0x6F, 0x72, 0x65, 0x64, 0x20, 0x6C,
    0x69, 0x6E, 0x65, 0x20, 0x6F, 0x6E, 0x65, 0x0A, 0x73, 0x74, 0x6F, 0x72, 0x65, 0x64, 0x20, 0x6C, 0x69, 0x6E, 0x65,
    0x20, 0x74, 0x77, 0x6F, 0x0A, 0x50, 0x4B, 0x01, 0x02, 0x1E, 0x03, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x5C, 0x64,
    0x5D, 0x50, 0xE9, 0xF3, 0x7A, 0x3C, 0x20, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x18, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xA4, 0x81, 0x00, 0x00, 0x00, 0x00, 0x72, 0x65, 0x61, 0x64, 0x6D, 0x65,
    0x2E, 0x74, 0x78, 0x74, 0x55, 0x54, 0x05, 0x00, 0x03, 0x70, 0x5A, 0x5A, 0x5E, 0x75, 0x78, 0x0B, 0x00, 0x01, 0x04,
    0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x50, 0x4B, 0x05, 0x06, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00,
    0x01, 0x00, 0x50, 0x00, 0x00, 0x00, 0x64, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// zip writing to a pipe: "report.txt" deflated, signed data descriptor, and a
// local header that carries only the uncompressed size.
const uint8_t kZipPipe[] = {
    0x50, 0x4B, 0x03, 0x04, 0x14, 0x00, 0x08, 0x00, 0x08, 0x00, 0x00, 0x40, 0xE1, 0x4E, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0xD8, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x1C, 0x00, 0x72, 0x65, 0x70, 0x6F, 0x72, 0x74, 0x2E, 0x74,
    0x78, 0x74, 0x55, 0x54, 0x09, 0x00, 0x03, 0x80, 0xBD, 0x19, 0x5D, 0x80, 0xBD, 0x19, 0x5D, 0x75, 0x78, 0x0B, 0x00,
    0x01, 0x04, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0xCB, 0xC9, 0xCC, 0x4B, 0x55, 0x30, 0x30, 0x50,
    0xC8, 0x4F, 0x53, 0x28, 0xC9, 0x48, 0x55, 0x28, 0x4E, 0x4E, 0xCC, 0x53, 0x28, 0x4A, 0x2D, 0xC8, 0x2F, 0x2A, 0xE1,
    0xCA, 0x01, 0x4B, 0x19, 0xE2, 0x96, 0x32, 0xC2, 0x2D, 0x65, 0x8C, 0x5B, 0xCA, 0x04, 0xB7, 0x94, 0x29, 0x6E, 0x29,
    0x33, 0xDC, 0x52, 0xE6, 0xD8, 0xA4, 0x00, 0x50, 0x4B, 0x07, 0x08, 0x32, 0xA5, 0x75, 0x5E, 0x35, 0x00, 0x00, 0x00,
    0xD8, 0x00, 0x00, 0x00, 0x50, 0x4B, 0x01, 0x02, 0x1E, 0x03, 0x14, 0x00, 0x08, 0x00, 0x08, 0x00, 0x00, 0x40, 0xE1,
    0x4E, 0x32, 0xA5, 0x75, 0x5E, 0x35, 0x00, 0x00, 0x00, 0xD8, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x18, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xA4, 0x81, 0x00, 0x00, 0x00, 0x00, 0x72, 0x65, 0x70, 0x6F, 0x72, 0x74, 0x2E,
    0x74, 0x78, 0x74, 0x55, 0x54, 0x05, 0x00, 0x03, 0x80, 0xBD, 0x19, 0x5D, 0x75, 0x78, 0x0B, 0x00, 0x01, 0x04, 0x00,
    0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x50, 0x4B, 0x05, 0x06, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01,
    0x00, 0x50, 0x00, 0x00, 0x00, 0x89, 0x00, 0x00, 0x00, 0x00, 0x00,
};

// Copies a byte array, with its size deduced from the array type, into the vector form that
// ReadZip and the Get helpers take.
template <size_t N> std::vector<uint8_t> Fixture(const uint8_t (&bytes)[N])
{
    return std::vector<uint8_t>(bytes, bytes + N);
}

// ---- helpers ----

uint16_t DosDate(int year, int month, int day)
{
    // The year counts from 1980 in bits 9 to 15, the month sits in bits 5 to 8 and the day in bits
    // 0 to 4.
    return uint16_t(((year - 1980) << 9) | (month << 5) | day);
}

uint16_t DosTime(int hour, int minute, int second)
{
    // Seconds are halved because DOS time keeps only two-second steps; e.g. DosTime(17, 45, 12) =
    // 17<<11 | 45<<5 | 6 = 34816 + 1440 + 6 = 36262.
    return uint16_t((hour << 11) | (minute << 5) | (second / 2));
}

uint16_t Get16(const std::vector<uint8_t>& v, size_t at)
{
    // Reads little-endian; v.at throws std::out_of_range when a field would run past the vector,
    // so a wrong offset fails the test instead of reading stray memory.
    return uint16_t(v.at(at) | (v.at(at + 1) << 8));
}

uint32_t Get32(const std::vector<uint8_t>& v, size_t at)
{
    // The low half comes first, matching the little-endian field order.
    return uint32_t(Get16(v, at)) | (uint32_t(Get16(v, at + 2)) << 16);
}

void Put16(std::vector<uint8_t>& v, size_t at, uint16_t x)
{
    // Writes little-endian in place; at() throws rather than growing the vector or writing past
    // it.
    v.at(at) = uint8_t(x);
    v.at(at + 1) = uint8_t(x >> 8);
}

void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x)
{
    Put16(v, at, uint16_t(x));
    Put16(v, at + 2, uint16_t(x >> 16));
}

uint32_t Crc(const std::vector<uint8_t>& v)
{
    // zlib's crc32 with initial value 0 is the CRC-32 that ZIP headers store.
    return uint32_t(crc32(0L, v.data(), uInt(v.size())));
}

std::vector<uint8_t> RawDeflate(const std::vector<uint8_t>& in)
{
    z_stream s{};
    // Negative window bits make zlib emit raw deflate with no zlib header or checksum, the form a
    // ZIP method 8 entry holds.
    EXPECT_EQ(deflateInit2(&s, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound gives the worst-case output size for this input, and the slack on top lets the
    // single Z_FINISH call finish and return Z_STREAM_END.
    std::vector<uint8_t> out(deflateBound(&s, uLong(in.size())) + 16);
    s.next_in = const_cast<Bytef*>(in.data());
    s.avail_in = uInt(in.size());
    s.next_out = out.data();
    s.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

std::vector<uint8_t> RawInflate(const uint8_t* in, size_t size, size_t expected)
{
    z_stream s{};
    EXPECT_EQ(inflateInit2(&s, -15), Z_OK);
    // One byte of headroom beyond expected: a stream longer than expected either shows up as an
    // extra byte or fails the Z_STREAM_END check, instead of being cut to fit.
    std::vector<uint8_t> out(expected + 1);
    s.next_in = const_cast<Bytef*>(in);
    s.avail_in = uInt(size);
    s.next_out = out.data();
    s.avail_out = uInt(out.size());
    EXPECT_EQ(inflate(&s, Z_FINISH), Z_STREAM_END);
    out.resize(s.total_out);
    inflateEnd(&s);
    return out;
}

// Text-like bytes with repeats, so deflate has something to do.
std::vector<uint8_t> SampleData(size_t size, uint32_t seed)
{
    std::vector<uint8_t> out(size);
    // The seed is scrambled once, then each byte advances a linear congruential generator.
    uint32_t x = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i)
    {
        x = x * 1103515245u + 12345u;
        // In each 64-byte block, offsets 0 to 39 get a lowercase letter from the generator's upper
        // bits and offsets 40 to 63 get i % 7, values 0 to 6 that repeat and give deflate matches;
        // e.g. i = 100 is block offset 36 and gets a letter, while i = 105 is offset 41 and gets
        // byte 0.
        out[i] = (i % 64 < 40) ? uint8_t('a' + (x >> 16) % 26) : uint8_t(i % 7);
    }
    return out;
}

// Hand-built archives for cases no ordinary writer produces on request.
struct RawEntry
{
    // How BuildArchive ends an entry: with no descriptor the CRC and sizes sit in the local
    // header; kSigned and kUnsigned zero them there and append them after the payload, with or
    // without the 0x08074B50 signature, 16 or 12 bytes.
    enum Descriptor
    {
        kNoDescriptor,
        kSigned,
        kUnsigned
    };

    std::string name;
    uint16_t method = 8;
    // Extra general-purpose flag bits; BuildArchive adds bit 3 (value 8) itself whenever a
    // descriptor is requested.
    uint16_t flags = 0;
    std::vector<uint8_t> payload;  // as it lies in the archive
    // crc, compressedSize and size always go into the central header, and into the descriptor if
    // there is one; tests may set them to values that disagree with the payload.
    uint32_t crc = 0;
    uint32_t compressedSize = 0;
    uint32_t size = 0;
    Descriptor descriptor = kNoDescriptor;
    // Kept apart from centralExtra so the two headers can carry different extra fields.
    std::vector<uint8_t> localExtra;
    std::vector<uint8_t> centralExtra;
    // Written to the central header's external attributes field; zero unless a test sets it.
    uint32_t externalAttributes = 0;
};

// The CRC and size describe the original data and compressedSize the raw deflate stream, so the
// entry is consistent until a test edits a field.
RawEntry Deflated(const std::string& name, const std::vector<uint8_t>& data)
{
    RawEntry e;
    e.name = name;
    e.payload = RawDeflate(data);
    e.crc = Crc(data);
    e.compressedSize = uint32_t(e.payload.size());
    e.size = uint32_t(data.size());
    return e;
}

// Method 0 keeps the payload identical to the data, so both sizes are equal; tests that want them
// to differ change size afterwards.
RawEntry Stored(const std::string& name, const std::vector<uint8_t>& data)
{
    RawEntry e;
    e.name = name;
    e.method = 0;
    e.payload = data;
    e.crc = Crc(data);
    e.compressedSize = e.size = uint32_t(data.size());
    return e;
}

void Append16(std::vector<uint8_t>& v, uint16_t x)
{
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}

void Append32(std::vector<uint8_t>& v, uint32_t x)
{
    Append16(v, uint16_t(x));
    Append16(v, uint16_t(x >> 16));
}

void AppendBytes(std::vector<uint8_t>& v, const std::vector<uint8_t>& b)
{
    v.insert(v.end(), b.begin(), b.end());
}

// Lays out every local header, payload and optional descriptor first, recording where each header
// starts, then a central directory that points back at those offsets, then the end record. Nothing
// is validated, so whatever a RawEntry says is written as given. A local header is 30 bytes plus
// name and extra, a central header is 46 plus name and extra, and the end record is 22. An empty
// list yields only the 22-byte end record.
std::vector<uint8_t> BuildArchive(const std::vector<RawEntry>& entries)
{
    std::vector<uint8_t> out;
    std::vector<uint32_t> offsets;
    for (const RawEntry& e : entries)
    {
        const bool dd = e.descriptor != RawEntry::kNoDescriptor;
        // Offset of this entry's local header, written later into its central header.
        offsets.push_back(uint32_t(out.size()));
        Append32(out, 0x04034B50);
        Append16(out, 20);
        Append16(out, uint16_t(e.flags | (dd ? 8 : 0)));
        Append16(out, e.method);
        Append16(out, DosTime(10, 20, 30));
        Append16(out, DosDate(2022, 5, 6));
        // With a descriptor the local CRC and sizes are zero, so a reader has to find them
        // elsewhere.
        Append32(out, dd ? 0 : e.crc);
        Append32(out, dd ? 0 : e.compressedSize);
        Append32(out, dd ? 0 : e.size);
        Append16(out, uint16_t(e.name.size()));
        Append16(out, uint16_t(e.localExtra.size()));
        AppendBytes(out, Bytes(e.name));
        AppendBytes(out, e.localExtra);
        AppendBytes(out, e.payload);
        if (e.descriptor == RawEntry::kSigned)
        {
            Append32(out, 0x08074B50);
        }
        if (dd)
        {
            Append32(out, e.crc);
            Append32(out, e.compressedSize);
            Append32(out, e.size);
        }
    }
    // The central directory starts right after the last payload or descriptor, and the end record
    // stores this offset.
    const size_t cdOffset = out.size();
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const RawEntry& e = entries[i];
        const bool dd = e.descriptor != RawEntry::kNoDescriptor;
        Append32(out, 0x02014B50);
        Append16(out, 0x031E);
        Append16(out, 20);
        Append16(out, uint16_t(e.flags | (dd ? 8 : 0)));
        Append16(out, e.method);
        Append16(out, DosTime(10, 20, 30));
        Append16(out, DosDate(2022, 5, 6));
        Append32(out, e.crc);
        Append32(out, e.compressedSize);
        Append32(out, e.size);
        Append16(out, uint16_t(e.name.size()));
        Append16(out, uint16_t(e.centralExtra.size()));
        // Comment length, starting disk and internal attributes, all zero.
        Append16(out, 0);
        Append16(out, 0);
        Append16(out, 0);
        Append32(out, e.externalAttributes);
        Append32(out, offsets[i]);
        AppendBytes(out, Bytes(e.name));
        AppendBytes(out, e.centralExtra);
    }
    const size_t cdSize = out.size() - cdOffset;
    Append32(out, 0x06054B50);
    // This disk and the directory's disk are both 0, a single-disk archive.
    Append16(out, 0);
    Append16(out, 0);
    // The entry count on this disk and the total are both entries.size().
    Append16(out, uint16_t(entries.size()));
    Append16(out, uint16_t(entries.size()));
    Append32(out, uint32_t(cdSize));
    Append32(out, uint32_t(cdOffset));
    // Zero comment length, so the end record is the last 22 bytes of the archive.
    Append16(out, 0);
    return out;
}

ZipFileInfo SampleInfo(const std::string& name)
{
    ZipFileInfo info;
    info.name = name;
    info.dosDate = DosDate(2023, 11, 28);
    info.dosTime = DosTime(17, 45, 12);
    info.dosAttributes = 0x21;  // read-only, archive
    // Unix seconds; the layout test finds all three times in the local UT field and the
    // modification time alone in the central one.
    info.modified = 1701193512;
    info.accessed = 1701193600;
    info.created = 1690000000;
    return info;
}

std::vector<uint8_t> WriteSample(const std::string& name, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> archive;
    std::string error;
    // On refusal this fails the current test but still returns whatever WriteZip left in archive.
    EXPECT_TRUE(WriteZip(SampleInfo(name), data.data(), data.size(), archive, &error)) << error;
    return archive;
}

void ExpectRejected(const std::vector<uint8_t>& archive, const std::string& message)
{
    // Starts with one stale entry so the check below proves a failing ReadZip clears its output;
    // the message only has to appear somewhere in the error.
    std::vector<ZipEntry> entries(1);
    std::string error;
    EXPECT_FALSE(ReadZip(archive, entries, &error));
    EXPECT_TRUE(entries.empty());
    EXPECT_NE(error.find(message), std::string::npos) << "error was: " << error;
}

// ---- writer ----

TEST(ZipWriter, ChoosesStoredForPackedFormats)
{
    struct Case
    {
        const char* name;
        bool stored;
    };
    // Stored is chosen by a case-insensitive match on .zip, .z, .zoo, .arc, .lzh, .arj, .gz and
    // .tgz; names equal to an extension with no dot, and near misses such as .zipx and .lz, stay
    // deflated.
    const Case cases[] = {
        {"C:/KWZ/Data/Main.db", false},
        {"backup.zip", true},
        {"BACKUP.ZIP", true},
        {"old.Z", true},
        {"old.z", true},
        {"a.zoo", true},
        {"a.ARC", true},
        {"a.lzh", true},
        {"a.Arj", true},
        {"log.gz", true},
        {"src.TGZ", true},
        {"a.zipx", false},
        {"gz", false},
        {"a.tar", false},
        {"z", false},
        {"a.lz", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZipNameWantsStored(c.name), c.stored);
        const std::vector<uint8_t> archive = WriteSample(c.name, SampleData(300, 1));
        // Offset 8 of the local header is the compression method, so the writer's choice has to
        // agree with ZipNameWantsStored for every name.
        EXPECT_EQ(Get16(archive, 8), c.stored ? 0 : 8);
    }
}

TEST(ZipWriter, LaysOutHeadersAsDocumented)
{
    const std::string name = "C:/KWZ/Data/Main.db";
    const std::vector<uint8_t> data = SampleData(5000, 2);
    const std::vector<uint8_t> a = WriteSample(name, data);
    const ZipFileInfo info = SampleInfo(name);
    const size_t n = name.size();

    // Local header.
    EXPECT_EQ(Get32(a, 0), 0x04034B50u);
    EXPECT_EQ(Get16(a, 4), 0x0063);
    // A zero flag word, with the CRC and sizes below filled in directly, means no data descriptor
    // follows the data.
    EXPECT_EQ(Get16(a, 6), 0);
    EXPECT_EQ(Get16(a, 8), 8);
    EXPECT_EQ(Get16(a, 10), info.dosTime);
    EXPECT_EQ(Get16(a, 12), info.dosDate);
    EXPECT_EQ(Get32(a, 14), Crc(data));
    // The compressed size cannot be predicted; it is read here and used to find where the data
    // ends and the central header begins.
    const uint32_t packed = Get32(a, 18);
    EXPECT_EQ(Get32(a, 22), data.size());
    EXPECT_EQ(Get16(a, 26), n);
    // 17 bytes of extra data: the UT field's 4-byte id and length, then 13 bytes made of one flag
    // byte and three 4-byte times.
    EXPECT_EQ(Get16(a, 28), 17);
    EXPECT_EQ(std::string(a.begin() + 30, a.begin() + 30 + n), name);
    const size_t ut = 30 + n;
    EXPECT_EQ(Get16(a, ut), 0x5455);
    EXPECT_EQ(Get16(a, ut + 2), 13);
    // Flag 7 marks modification, access and creation times as present, in the order they follow.
    EXPECT_EQ(a[ut + 4], 7);
    EXPECT_EQ(Get32(a, ut + 5), info.modified);
    EXPECT_EQ(Get32(a, ut + 9), info.accessed);
    EXPECT_EQ(Get32(a, ut + 13), info.created);
    const size_t dataAt = ut + 17;
    // The payload has to be a raw deflate stream that zlib alone restores, independent of ReadZip.
    EXPECT_EQ(RawInflate(a.data() + dataAt, packed, data.size()), data);

    // Central header.
    const size_t cd = dataAt + packed;
    EXPECT_EQ(Get32(a, cd), 0x02014B50u);
    EXPECT_EQ(Get16(a, cd + 4), 0x0C99);
    EXPECT_EQ(Get16(a, cd + 6), 0x0063);
    EXPECT_EQ(Get16(a, cd + 8), 0);
    EXPECT_EQ(Get16(a, cd + 10), 8);
    EXPECT_EQ(Get16(a, cd + 12), info.dosTime);
    EXPECT_EQ(Get16(a, cd + 14), info.dosDate);
    EXPECT_EQ(Get32(a, cd + 16), Crc(data));
    EXPECT_EQ(Get32(a, cd + 20), packed);
    EXPECT_EQ(Get32(a, cd + 24), data.size());
    EXPECT_EQ(Get16(a, cd + 28), n);
    // The central UT field is 9 bytes: id, length 5 and a flag byte that is still 7, but only the
    // modification time follows.
    EXPECT_EQ(Get16(a, cd + 30), 9);
    EXPECT_EQ(Get16(a, cd + 32), 0);
    EXPECT_EQ(Get16(a, cd + 34), 0);
    EXPECT_EQ(Get16(a, cd + 36), 0);
    // External attributes carry dosAttributes unchanged.
    EXPECT_EQ(Get32(a, cd + 38), 0x21u);
    // The local header offset is 0 because the only entry opens the archive.
    EXPECT_EQ(Get32(a, cd + 42), 0u);
    EXPECT_EQ(std::string(a.begin() + cd + 46, a.begin() + cd + 46 + n), name);
    const size_t cut = cd + 46 + n;
    EXPECT_EQ(Get16(a, cut), 0x5455);
    EXPECT_EQ(Get16(a, cut + 2), 5);
    EXPECT_EQ(a[cut + 4], 7);
    EXPECT_EQ(Get32(a, cut + 5), info.modified);

    // End record, nothing after it.
    const size_t end = cut + 9;
    // Exactly 22 bytes follow the central directory, so there is no archive comment and nothing
    // trailing.
    ASSERT_EQ(a.size(), end + 22);
    EXPECT_EQ(Get32(a, end), 0x06054B50u);
    EXPECT_EQ(Get16(a, end + 4), 0);
    EXPECT_EQ(Get16(a, end + 6), 0);
    EXPECT_EQ(Get16(a, end + 8), 1);
    EXPECT_EQ(Get16(a, end + 10), 1);
    // The directory size is the span from its first header to the end record.
    EXPECT_EQ(Get32(a, end + 12), end - cd);
    EXPECT_EQ(Get32(a, end + 16), cd);
    EXPECT_EQ(Get16(a, end + 20), 0);
}

TEST(ZipWriter, RejectsUnwritableNames)
{
    const std::vector<uint8_t> data = SampleData(10, 3);
    struct Case
    {
        std::string name;
        const char* message;
    };
    // An empty name, and one of 70000 bytes that cannot fit the 16-bit name length field whose
    // limit appears in the message.
    const Case cases[] = {
        {"", "empty"},
        {std::string(70000, 'a'), "65535"},
    };
    for (const Case& c : cases)
    {
        ZipFileInfo info = SampleInfo(c.name);
        // Prefilled so the test can see WriteZip empty its output when it refuses.
        std::vector<uint8_t> archive = {1, 2, 3};
        std::string error;
        EXPECT_FALSE(WriteZip(info, data.data(), data.size(), archive, &error));
        EXPECT_TRUE(archive.empty());
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// ---- round trips ----

TEST(ZipRoundTrip, ReadsBackWhatItWrites)
{
    struct Case
    {
        const char* name;
        size_t size;
    };
    // Zero and one byte are edge sizes, 12305 bytes is not a multiple of 4096, and the .zip name
    // takes the stored path.
    const Case cases[] = {
        {"C:/KWZ/Data/Main.db", 0},
        {"C:/KWZ/Data/Main.db", 1},
        {"C:/KWZ/Data/Main.db", 4096 * 3 + 17},
        {"C:/KWZ/Data/Main.db", 600 * 1024},  // several deflate chunks and output growth
        {"D:/Backup/old.zip", 0},
        {"D:/Backup/old.zip", 777},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " size " + std::to_string(c.size));
        // Seeding with the size gives each case different content.
        const std::vector<uint8_t> data = SampleData(c.size, uint32_t(c.size));
        const std::vector<uint8_t> archive = WriteSample(c.name, data);
        std::vector<ZipEntry> entries;
        std::string error;
        ASSERT_TRUE(ReadZip(archive, entries, &error)) << error;
        ASSERT_EQ(entries.size(), 1u);
        const ZipEntry& e = entries[0];
        const ZipFileInfo info = SampleInfo(c.name);
        EXPECT_EQ(e.name, c.name);
        EXPECT_EQ(e.data, data);
        EXPECT_EQ(e.method, ZipNameWantsStored(c.name) ? 0 : 8);
        EXPECT_EQ(e.dosDate, info.dosDate);
        EXPECT_EQ(e.dosTime, info.dosTime);
        EXPECT_EQ(e.dosAttributes, info.dosAttributes);
        // All three times come back although the central UT field holds only the modification
        // time, so these values must come from the local field.
        EXPECT_TRUE(e.hasModified && e.hasAccessed && e.hasCreated);
        EXPECT_EQ(e.modified, info.modified);
        EXPECT_EQ(e.accessed, info.accessed);
        EXPECT_EQ(e.created, info.created);
    }
}

TEST(ZipRoundTrip, IncompressibleDataStillFits)
{
    // xorshift-32 noise, which deflate cannot shrink, so its output can be larger than the input;
    // the archive still has to read back byte for byte.
    std::vector<uint8_t> data(200000);
    uint32_t x = 12345;
    for (uint8_t& b : data)
    {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = uint8_t(x);
    }
    const std::vector<uint8_t> archive = WriteSample("noise.bin", data);
    std::vector<ZipEntry> entries;
    std::string error;
    ASSERT_TRUE(ReadZip(archive, entries, &error)) << error;
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].data, data);
}

// ---- archives from other writers ----

TEST(ZipReader, ReadsPythonArchiveWithDescriptorsAndComment)
{
    std::vector<ZipEntry> entries;
    std::string error;
    // Both entries need their CRC and sizes from the signed descriptors or the central directory,
    // and the end record has to be found although an archive comment follows it.
    ASSERT_TRUE(ReadZip(Fixture(kPyDescriptor), entries, &error)) << error;
    ASSERT_EQ(entries.size(), 2u);

    std::string scan;
    // 12 lines of 9 bytes give the 108 bytes the fixture declares.
    for (int i = 0; i < 12; ++i)
    {
        scan += "scan ok\r\n";
    }
    EXPECT_EQ(entries[0].name, "logs/scan.txt");
    EXPECT_EQ(entries[0].data, Bytes(scan));
    EXPECT_EQ(entries[0].method, 8);
    EXPECT_EQ(entries[0].dosDate, DosDate(2021, 3, 14));
    EXPECT_EQ(entries[0].dosTime, DosTime(15, 9, 26));
    EXPECT_EQ(entries[0].dosAttributes, 0x20);
    // This fixture has no UT extra field, so no Unix times are reported.
    EXPECT_FALSE(entries[0].hasModified || entries[0].hasAccessed || entries[0].hasCreated);

    EXPECT_EQ(entries[1].name, "empty.dat");
    EXPECT_TRUE(entries[1].data.empty());
    EXPECT_EQ(entries[1].dosDate, DosDate(1999, 12, 31));
    EXPECT_EQ(entries[1].dosTime, DosTime(23, 59, 58));
    EXPECT_EQ(entries[1].dosAttributes, 0);
}

TEST(ZipReader, ReadsStoredArchiveWithForeignExtras)
{
    std::vector<ZipEntry> entries;
    std::string error;
    ASSERT_TRUE(ReadZip(Fixture(kZipStored), entries, &error)) << error;
    ASSERT_EQ(entries.size(), 1u);
    const ZipEntry& e = entries[0];
    EXPECT_EQ(e.name, "readme.txt");
    EXPECT_EQ(e.data, Bytes("stored line one\nstored line two\n"));
    EXPECT_EQ(e.method, 0);
    EXPECT_EQ(e.dosDate, DosDate(2020, 2, 29));
    EXPECT_EQ(e.dosTime, DosTime(12, 34, 56));
    // 2020-02-29 12:34:56 UTC, in both modification and access time.
    EXPECT_TRUE(e.hasModified);
    EXPECT_TRUE(e.hasAccessed);
    // UT flag byte 3 sets only the modification and access bits; the ux field carries no times.
    EXPECT_FALSE(e.hasCreated);
    EXPECT_EQ(e.modified, 1582979696u);
    EXPECT_EQ(e.accessed, 1582979696u);
}

TEST(ZipReader, ReadsPipedArchiveWithPartialLocalHeader)
{
    std::vector<ZipEntry> entries;
    std::string error;
    ASSERT_TRUE(ReadZip(Fixture(kZipPipe), entries, &error)) << error;
    ASSERT_EQ(entries.size(), 1u);
    std::string report;
    // Eight lines of 27 bytes, 216 in all.
    for (int i = 0; i < 8; ++i)
    {
        report += "line 0" + std::to_string(i) + " of the scan report\n";
    }
    EXPECT_EQ(entries[0].name, "report.txt");
    // Reading succeeds although the local header holds only the uncompressed size, so the CRC and
    // compressed size come from elsewhere.
    EXPECT_EQ(entries[0].data, Bytes(report));
    EXPECT_EQ(entries[0].modified, 1561968000u);  // 2019-07-01 08:00:00 UTC
}

TEST(ZipReader, AcceptsDescriptorsWithAndWithoutSignature)
{
    const std::vector<uint8_t> a = SampleData(3000, 4);
    const std::vector<uint8_t> b = SampleData(10, 5);
    // Signed descriptors are 16 bytes and unsigned ones 12; each is tried after a deflated payload
    // and after a stored one, with the second local header right after the first entry's
    // descriptor.
    const RawEntry::Descriptor kinds[] = {RawEntry::kSigned, RawEntry::kUnsigned};
    for (RawEntry::Descriptor kind : kinds)
    {
        SCOPED_TRACE(kind == RawEntry::kSigned ? "signed" : "unsigned");
        RawEntry first = Deflated("first.bin", a);
        RawEntry second = Stored("second.bin", b);
        first.descriptor = kind;
        second.descriptor = kind;
        std::vector<ZipEntry> entries;
        std::string error;
        ASSERT_TRUE(ReadZip(BuildArchive({first, second}), entries, &error)) << error;
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].name, "first.bin");
        EXPECT_EQ(entries[0].data, a);
        EXPECT_EQ(entries[1].name, "second.bin");
        EXPECT_EQ(entries[1].data, b);
    }
}

TEST(ZipReader, TimesComeFromLocalFieldThenCentral)
{
    // flags 7 with all times locally, mtime only centrally (our own layout),
    // then a central-only field, then an extra area that ends mid-field.
    auto ut = [](uint8_t flags, std::vector<uint32_t> times) {
        std::vector<uint8_t> v;
        Append16(v, 0x5455);
        // UT data size is one flag byte plus four bytes per time given; e.g. three times give 13.
        Append16(v, uint16_t(1 + 4 * times.size()));
        v.push_back(flags);
        for (uint32_t t : times)
        {
            Append32(v, t);
        }
        return v;
    };
    RawEntry e = Stored("t.txt", Bytes("x"));
    // An unknown extra field, id 0x1234 with 2 data bytes, comes first and has to be skipped to
    // reach the UT field.
    std::vector<uint8_t> unknown = {0x34, 0x12, 2, 0, 0xAA, 0xBB};

    e.localExtra = unknown;
    AppendBytes(e.localExtra, ut(7, {100, 200, 300}));
    e.centralExtra = ut(7, {100});
    std::vector<ZipEntry> entries;
    std::string error;
    // Access and creation times can only come from the local field, since the central field lists
    // the modification time alone.
    ASSERT_TRUE(ReadZip(BuildArchive({e}), entries, &error)) << error;
    EXPECT_TRUE(entries[0].hasModified && entries[0].hasAccessed && entries[0].hasCreated);
    EXPECT_EQ(entries[0].modified, 100u);
    EXPECT_EQ(entries[0].accessed, 200u);
    EXPECT_EQ(entries[0].created, 300u);

    e.localExtra.clear();
    e.centralExtra = ut(1, {555});
    // The same entries vector is reused; the flags checked below show ReadZip replaced the earlier
    // results rather than adding to them.
    ASSERT_TRUE(ReadZip(BuildArchive({e}), entries, &error)) << error;
    EXPECT_TRUE(entries[0].hasModified);
    EXPECT_FALSE(entries[0].hasAccessed || entries[0].hasCreated);
    EXPECT_EQ(entries[0].modified, 555u);

    // Declares 40 bytes of UT data but only 3 follow: the field yields no times and the entry
    // still reads.
    e.localExtra = {0x55, 0x54, 40, 0, 7, 1, 2};  // claims more than there is
    e.centralExtra.clear();
    ASSERT_TRUE(ReadZip(BuildArchive({e}), entries, &error)) << error;
    EXPECT_FALSE(entries[0].hasModified);
    EXPECT_EQ(entries[0].data, Bytes("x"));
}

TEST(ZipReader, IgnoresUpToSevenTrailingBytes)
{
    const std::vector<uint8_t> data = SampleData(100, 6);
    const std::vector<uint8_t> archive = WriteSample("pad.bin", data);
    // Pads from 0 through 9 bytes; each amount must be accepted exactly when it does not exceed
    // kZipMaxTrailingBytes.
    for (size_t pad = 0; pad <= 9; ++pad)
    {
        SCOPED_TRACE("padding " + std::to_string(pad));
        // Zero and non-zero filler, so acceptance cannot depend on the padding being zeros.
        for (uint8_t fill : {uint8_t(0), uint8_t(0x5A)})
        {
            std::vector<uint8_t> padded = archive;
            padded.insert(padded.end(), pad, fill);
            std::vector<ZipEntry> entries;
            std::string error;
            const bool ok = ReadZip(padded, entries, &error);
            EXPECT_EQ(ok, pad <= kZipMaxTrailingBytes) << error;
            if (ok)
            {
                EXPECT_EQ(entries.at(0).data, data);
            }
            else
            {
                EXPECT_NE(error.find("end-of-central-directory"), std::string::npos) << error;
            }
        }
    }
}

TEST(ZipReader, EmptyArchiveHasNoEntries)
{
    const std::vector<uint8_t> archive = BuildArchive({});
    ASSERT_EQ(archive.size(), 22u);
    // Two stale entries must be cleared even when the archive itself has none.
    std::vector<ZipEntry> entries(2);
    std::string error;
    ASSERT_TRUE(ReadZip(archive, entries, &error)) << error;
    EXPECT_TRUE(entries.empty());
}

// ---- damaged and unsupported archives ----

TEST(ZipReader, RejectsDamagedOrUnsupportedArchives)
{
    const std::vector<uint8_t> data = SampleData(2000, 7);
    const std::vector<uint8_t> good = WriteSample("C:/KWZ/Data/Main.db", data);
    const size_t nameLen = std::string("C:/KWZ/Data/Main.db").size();
    // Data starts after the 30-byte local header, the name and the writer's 17-byte UT extra
    // field.
    const size_t dataAt = 30 + nameLen + 17;
    const size_t cd = dataAt + Get32(good, 18);
    // The end record is the last 22 bytes because the writer adds no comment.
    const size_t end = good.size() - 22;

    struct Case
    {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* message;
    };
    // Each case damages a fresh copy of good. Several change the local and central header
    // together, so the headers still agree and a deeper check has to catch the change; others
    // change one side to test the cross-check between headers.
    const Case cases[] = {
        {"empty", [](std::vector<uint8_t>& a) { a.clear(); }, "too short"},
        {"plain text", [](std::vector<uint8_t>& a) { a = Bytes("this is not an archive at all, honest"); },
         "end-of-central-directory"},
        {"end record cut", [](std::vector<uint8_t>& a) { a.resize(a.size() - 1); }, "end-of-central-directory"},
        {"CRC in both headers",
         [&](std::vector<uint8_t>& a) {
             // With the CRC flipped in both headers the headers agree, so only the check against
             // the inflated data can catch it.
             Put32(a, 14, Get32(a, 14) ^ 1);
             Put32(a, cd + 16, Get32(a, cd + 16) ^ 1);
         },
         "CRC-32 mismatch"},
        {"CRC in local header only", [](std::vector<uint8_t>& a) { a[14] ^= 0x80; }, "disagree on CRC"},
        {"compressed data", [&](std::vector<uint8_t>& a) { a[dataAt + 5] ^= 0xFF; }, "entry 1"},
        {"size larger",
         [&](std::vector<uint8_t>& a) {
             // 2001 and 1999 are one off the real 2000 bytes, set in both headers so that only the
             // inflated length disagrees.
             Put32(a, 22, 2001);
             Put32(a, cd + 24, 2001);
         },
         "fewer bytes than declared"},
        {"size smaller",
         [&](std::vector<uint8_t>& a) {
             Put32(a, 22, 1999);
             Put32(a, cd + 24, 1999);
         },
         "more bytes than declared"},
        {"compressed size smaller",
         [&](std::vector<uint8_t>& a) {
             // Four bytes short of the real stream, so inflate runs out of input.
             uint32_t c = Get32(a, 18) - 4;
             Put32(a, 18, c);
             Put32(a, cd + 20, c);
         },
         "truncated"},
        {"compressed size larger",
         [&](std::vector<uint8_t>& a) {
             // Four bytes past the real stream, which then ends before the declared size is used
             // up.
             uint32_t c = Get32(a, 18) + 4;
             Put32(a, 18, c);
             Put32(a, cd + 20, c);
         },
         "ends before its declared compressed size"},
        {"local signature", [](std::vector<uint8_t>& a) { a[0] = 'X'; }, "local header signature"},
        {"central signature", [&](std::vector<uint8_t>& a) { a[cd] = 'X'; }, "central directory header signature"},
        {"local offset", [&](std::vector<uint8_t>& a) { Put32(a, cd + 42, uint32_t(cd + 1)); }, "local header"},
        {"local offset past end", [&](std::vector<uint8_t>& a) { Put32(a, cd + 42, 0x7FFFFFF0); },
         "outside the archive"},
        {"local name length", [](std::vector<uint8_t>& a) { Put16(a, 26, 0xFFF0); }, "runs past the end"},
        {"central name length", [&](std::vector<uint8_t>& a) { Put16(a, cd + 28, 0x4000); }, "runs past"},
        {"name differs", [](std::vector<uint8_t>& a) { a[31] ^= 0x20; }, "disagree on the name"},
        {"method differs", [](std::vector<uint8_t>& a) { Put16(a, 8, 0); }, "disagree on the method"},
        {"encrypted",
         [&](std::vector<uint8_t>& a) {
             a[6] |= 1;
             a[cd + 8] |= 1;
         },
         "encrypted"},
        {"strong encryption", [&](std::vector<uint8_t>& a) { a[cd + 8] |= 0x40; }, "encrypted"},
        {"bzip2 method",
         [&](std::vector<uint8_t>& a) {
             Put16(a, 8, 12);
             Put16(a, cd + 10, 12);
         },
         "method 12"},
        {"ZIP64 sizes", [&](std::vector<uint8_t>& a) { Put32(a, cd + 20, 0xFFFFFFFF); }, "ZIP64"},
        {"ZIP64 offset", [&](std::vector<uint8_t>& a) { Put32(a, cd + 42, 0xFFFFFFFF); }, "ZIP64"},
        {"ZIP64 entry count", [&](std::vector<uint8_t>& a) { Put16(a, end + 10, 0xFFFF); }, "ZIP64"},
        {"ZIP64 locator", [&](std::vector<uint8_t>& a) { Put32(a, end - 20, 0x07064B50); }, "ZIP64"},
        {"second disk", [&](std::vector<uint8_t>& a) { Put16(a, end + 4, 1); }, "multi-disk"},
        {"directory past end record", [&](std::vector<uint8_t>& a) { Put32(a, end + 12, 0x1000); },
         "outside the archive"},
        {"too many entries",
         [&](std::vector<uint8_t>& a) {
             // Nine entries need at least nine 46-byte headers, more than the directory size
             // allows.
             Put16(a, end + 8, 9);
             Put16(a, end + 10, 9);
         },
         "too small for its entry count"},
        {"two entries claimed",
         [&](std::vector<uint8_t>& a) {
             // Moving the directory start back 40 bytes and growing its size by 40 keeps it ending
             // at the end record, so the reader meets the bytes before the real directory where
             // the first header should be.
             Put16(a, end + 8, 2);
             Put16(a, end + 10, 2);
             Put32(a, end + 12, Get32(a, end + 12) + 40);
             Put32(a, end + 16, Get32(a, end + 16) - 40);
         },
         "entry 1: central directory header signature"},
        {"over 1 GiB declared", [&](std::vector<uint8_t>& a) { Put32(a, cd + 24, 0x40000001); }, "1 GiB"},
        {"impossible ratio",
         [&](std::vector<uint8_t>& a) {
             // 0x3F000000 is 1008 MiB, under the 1 GiB limit, but far more than a compressed
             // stream this short can expand to; the case before, 0x40000001, is one byte over 1
             // GiB.
             Put32(a, 22, 0x3F000000);
             Put32(a, cd + 24, 0x3F000000);
         },
         "compressed size can hold"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> archive = good;
        c.damage(archive);
        ExpectRejected(archive, c.message);
    }
}

TEST(ZipReader, RejectsBadDescriptorsAndStoredSizes)
{
    const std::vector<uint8_t> data = SampleData(500, 8);
    struct Case
    {
        const char* what;
        std::function<std::vector<uint8_t>()> build;
        const char* message;
    };
    const Case cases[] = {
        {"descriptor disagrees",
         [&] {
             RawEntry e = Deflated("d.bin", data);
             e.descriptor = RawEntry::kSigned;
             std::vector<uint8_t> a = BuildArchive({e});
             // The local header is 30 bytes plus the 5-byte name d.bin, then come the payload and
             // the 4-byte descriptor signature, so at points at the descriptor's CRC field.
             const size_t at = 30 + 5 + e.payload.size() + 4;
             Put32(a, at, Get32(a, at) ^ 0x10);
             return a;
         },
         "data descriptor"},
        {"descriptor missing",
         [&] {
             RawEntry e = Deflated("d.bin", data);
             std::vector<uint8_t> a = BuildArchive({e});
             // Sets bit 3 in the local flags while the values stay in the local header and no
             // descriptor is written.
             a[6] |= 8;  // claims one, but none follows
             return a;
         },
         "data descriptor"},
        {"stored sizes differ",
         [&] {
             RawEntry e = Stored("s.bin", data);
             e.size += 1;
             return BuildArchive({e});
         },
         "different compressed and uncompressed sizes"},
        {"stored CRC",
         [&] {
             RawEntry e = Stored("s.bin", data);
             // With every CRC bit inverted in both headers they still agree, so only the data
             // check can fail.
             e.crc ^= 0xFFFFFFFF;
             return BuildArchive({e});
         },
         "CRC-32 mismatch"},
        {"entries together over 1 GiB",
         [&] {
             // Neither entry's data is present: the total is refused first.
             RawEntry e = Deflated("big.bin", data);
             // Each entry declares 600 MiB, under 1 GiB alone but 1200 MiB for the pair; a
             // compressedSize of 700000 is far more than the payload really holds.
             e.size = 600u << 20;
             e.compressedSize = 700000;
             std::vector<uint8_t> a = BuildArchive({e, e});
             return a;
         },
         "archive inflates to more than"},
        {"second entry damaged",
         [&] {
             RawEntry ok = Stored("ok.bin", data);
             RawEntry bad = Deflated("bad.bin", data);
             // Corrupts the deflate stream of the second entry after a valid first, so the error
             // has to name entry 2; entries are numbered from 1.
             bad.payload[3] ^= 0x55;
             return BuildArchive({ok, bad});
         },
         "entry 2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ExpectRejected(c.build(), c.message);
    }
}

TEST(ZipReader, EveryTruncationIsRejected)
{
    const std::vector<uint8_t> archive = WriteSample("t.db", SampleData(400, 9));
    // Every prefix shorter than the whole archive, the empty one included, read through the
    // pointer-and-length overload.
    for (size_t len = 0; len < archive.size(); ++len)
    {
        SCOPED_TRACE("length " + std::to_string(len));
        std::vector<ZipEntry> entries;
        std::string error;
        EXPECT_FALSE(ReadZip(archive.data(), len, entries, &error));
        // The end record is the archive's last 22 bytes: any cut loses it.
        if (len < 22)
            EXPECT_EQ("data is too short to be a ZIP archive (" + std::to_string(len) + " bytes)", error);
        else
            EXPECT_EQ("no ZIP end-of-central-directory record found (not a ZIP archive, or damaged)", error);
    }
}

// The reader's own texts for a damaged one-entry archive: one of the archive-level
// ones, or one that names the entry.
bool IsReaderDiagnosis(const std::string& error)
{
    // Archive-level failures, matched exactly.
    const char* archiveTexts[] = {
        "central directory is too small for its entry count",
        "central directory lies outside the archive",
        "multi-disk archives are not supported",
        "no ZIP end-of-central-directory record found (not a ZIP archive, or damaged)",
    };
    for (const char* text : archiveTexts)
        if (error == text)
            return true;
    const std::string entry = "entry 1: ";
    // Any other error must start with the entry prefix and have text after it.
    return error.size() > entry.size() && error.compare(0, entry.size(), entry) == 0;
}

TEST(ZipReader, NoSingleBitFlipChangesTheContentsSilently)
{
    // A flip may land in metadata (times, attributes, descriptor-free fields)
    // and still read; it must never yield different file contents.
    const std::vector<uint8_t> data = SampleData(700, 10);
    const std::vector<uint8_t> archive = WriteSample("flip.db", data);
    size_t rejected = 0;
    // Every bit of every byte is flipped once, each time on a fresh copy.
    for (size_t i = 0; i < archive.size(); ++i)
    {
        for (int bit = 0; bit < 8; ++bit)
        {
            std::vector<uint8_t> damaged = archive;
            damaged[i] ^= uint8_t(1 << bit);
            std::vector<ZipEntry> entries;
            std::string error;
            // Damage may be accepted only if the single entry still holds the original bytes.
            if (ReadZip(damaged, entries, &error))
            {
                ASSERT_EQ(entries.size(), 1u) << "byte " << i << " bit " << bit;
                EXPECT_EQ(entries[0].data, data) << "byte " << i << " bit " << bit;
            }
            else
            {
                // A rejection must use one of the reader's own messages.
                EXPECT_TRUE(IsReaderDiagnosis(error)) << "byte " << i << " bit " << bit << ": " << error;
                ++rejected;
            }
        }
    }
    // Every flip inside the compressed data at least must be caught.
    const size_t packed = Get32(archive, 18);
    // packed comes from the undamaged local header, and each compressed byte contributes eight
    // flips.
    EXPECT_GE(rejected, packed * 8);
}

}  // namespace
