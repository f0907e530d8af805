/*
 * Tests the sealed container: a zip archive padded with zeros to a multiple of 8 bytes and
 * enciphered block by block with Blowfish ECB. A cipher comes from MakeSealCipher applied to key
 * text; SealPlain zips one file and seals it, SealBytes seals an existing archive, and
 * UnsealBytes, UnsealSingle and UnsealInPlace decipher a container and parse it back into ZipEntry
 * values. The tests cover round trips of name, contents and timestamps, the exact padding layout
 * and SealedSize, error texts for wrong keys, truncation and flipped bits, that a failure leaves
 * the output empty or the buffer untouched, and UnsealSingle's one-file rule.
 */
#include "store/ContainerCodec.h"
#include "store/SealKey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two different key texts, so a container sealed under one can be opened under the other to force
// a wrong-key failure.
const char kKeyText[] = "S1daLXNlYWwta2V5LTAwMDEtdGVzdA";
const char kOtherKeyText[] = "T3RoZXIta2V5LWZvci10ZXN0cw";

// Uses EXPECT_TRUE, not ASSERT_TRUE, because gtest's ASSERT macros only work in functions
// returning void. On failure the test goes on with the cipher in whatever state MakeSealCipher
// left it.
CBlowfish Cipher(const char* text)
{
    CBlowfish cipher;
    std::string error;
    EXPECT_TRUE(MakeSealCipher(text, cipher, &error)) << error;
    return cipher;
}

// Page-like bytes: text runs, zero runs and counters.
std::vector<uint8_t> DatabaseLike(size_t size)
{
    std::vector<uint8_t> out(size);
    uint32_t x = 99;
    for (size_t i = 0; i < size; ++i)
    {
        // A linear congruential step modulo 2^32 from the fixed seed 99, so two calls with the
        // same size return the same bytes. Later tests rely on this and compare against a fresh
        // call.
        x = x * 1664525u + 1013904223u;
        const size_t inPage = i % 1024;
        // Within each 1024-byte page, offsets 0 to 599 are printable characters from ' ' up to ' '
        // + 89 taken from the top byte of x, offsets 600 to 899 are zero, and the rest hold the
        // page number's low byte. For example, i = 2000 is offset 976 of page 1, so it gets 1.
        out[i] = inPage < 600 ? uint8_t(' ' + (x >> 24) % 90) : inPage < 900 ? 0 : uint8_t(i >> 10);
    }
    return out;
}

ZipFileInfo Info(const std::string& name)
{
    ZipFileInfo info;
    info.name = name;
    // Packs a DOS date (years since 1980 from bit 9, month from bit 5, day in the low 5 bits) and
    // a DOS time (hour from bit 11, minute from bit 5, zero seconds). 0x20 is the DOS archive
    // attribute.
    info.dosDate = uint16_t(((2024 - 1980) << 9) | (1 << 5) | 15);
    info.dosTime = uint16_t((9 << 11) | (30 << 5));
    info.dosAttributes = 0x20;
    // Three different Unix-second stamps, so a round trip that swaps modified, accessed or created
    // is caught.
    info.modified = 1705311000;
    info.accessed = 1705311060;
    info.created = 1700000000;
    return info;
}

// Seals under the default path name unless one is given. As in Cipher, a failure is only expected,
// and the returned container may then be empty.
std::vector<uint8_t> Seal(const std::vector<uint8_t>& data, const CBlowfish& cipher,
                          const std::string& name = "C:/KWZ/Data/Main.db")
{
    std::vector<uint8_t> container;
    std::string error;
    EXPECT_TRUE(SealPlain(Info(name), data.data(), data.size(), cipher, container, &error)) << error;
    return container;
}

// Sizes 0, 1, exactly one block, an odd size over five pages, a large file, and a second name
// check that contents, name and every time field survive sealing.
TEST(ContainerCodec, SealThenUnsealReproducesTheFile)
{
    const CBlowfish cipher = Cipher(kKeyText);
    struct Case
    {
        size_t size;
        const char* name;
    };
    const Case cases[] = {
        {0, "C:/KWZ/Data/Main.db"},      {1, "C:/KWZ/Data/Main.db"},
        {8, "C:/KWZ/Data/Main.db"},      {4096 * 5 + 3, "C:/KWZ/Data/Main.db"},
        {300000, "C:/KWZ/Data/Main.db"}, {5000, "C:/KWZ/Backup/logs.zip"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.size) + " bytes as " + c.name);
        const std::vector<uint8_t> data = DatabaseLike(c.size);
        const std::vector<uint8_t> container = Seal(data, cipher, c.name);

        ZipEntry entry;
        std::string error;
        ASSERT_TRUE(UnsealSingle(container, cipher, entry, &error)) << error;
        EXPECT_EQ(entry.name, c.name);
        EXPECT_EQ(entry.data, data);
        const ZipFileInfo info = Info(c.name);
        EXPECT_EQ(entry.dosDate, info.dosDate);
        EXPECT_EQ(entry.dosTime, info.dosTime);
        EXPECT_EQ(entry.dosAttributes, info.dosAttributes);
        EXPECT_EQ(entry.modified, info.modified);
        EXPECT_EQ(entry.accessed, info.accessed);
        EXPECT_EQ(entry.created, info.created);
    }
}

// For archive lengths 1 to 33, the container must be the next multiple of 8 at or above the
// length: 9 gives 16 and 16 stays 16. It must also equal the zero-padded archive with each 8-byte
// block enciphered on its own.
TEST(ContainerCodec, PadsToWholeBlocksWithZeros)
{
    const CBlowfish cipher = Cipher(kKeyText);
    for (size_t length = 1; length <= 33; ++length)
    {
        SCOPED_TRACE("archive length " + std::to_string(length));
        std::vector<uint8_t> archive(length);
        for (size_t i = 0; i < length; ++i)
        {
            archive[i] = uint8_t(0xA0 + i);
        }
        std::vector<uint8_t> container;
        ASSERT_TRUE(SealBytes(archive, cipher, container));
        EXPECT_EQ(container.size() % 8, 0u);
        EXPECT_GE(container.size(), length);
        EXPECT_LT(container.size(), length + 8);
        EXPECT_EQ(container.size(), SealedSize(length));

        // Block by block, no chaining: each block enciphers on its own.
        std::vector<uint8_t> expected = archive;
        expected.resize(container.size(), 0);
        for (size_t at = 0; at < expected.size(); at += 8)
        {
            cipher.EncryptEcb(expected.data() + at, 8);
        }
        EXPECT_EQ(container, expected);

        // Deciphering the whole container must give back the archive as a prefix, followed only by
        // zero bytes.
        cipher.DecryptEcb(container.data(), container.size());
        EXPECT_TRUE(std::equal(archive.begin(), archive.end(), container.begin()));
        for (size_t i = length; i < container.size(); ++i)
        {
            EXPECT_EQ(container[i], 0) << "padding byte " << i;
        }
    }
}

// SealPlain must produce exactly what WriteZip followed by SealBytes produces for the same info
// and data.
TEST(ContainerCodec, SealPlainMatchesZipThenSealBytes)
{
    const CBlowfish cipher = Cipher(kKeyText);
    const std::vector<uint8_t> data = DatabaseLike(12345);
    std::vector<uint8_t> archive;
    ASSERT_TRUE(WriteZip(Info("a.db"), data.data(), data.size(), archive, nullptr));
    std::vector<uint8_t> viaBytes;
    ASSERT_TRUE(SealBytes(archive, cipher, viaBytes));
    EXPECT_EQ(Seal(data, cipher, "a.db"), viaBytes);
    // Padding adds at most 7 bytes, so the sealed size is at most the archive size plus 7.
    EXPECT_LE(viaBytes.size(), archive.size() + 7);
}

TEST(ContainerCodec, SealBytesRefusesAnEmptyArchive)
{
    // Starts with junk so the test can see that a refused seal clears the output.
    std::vector<uint8_t> container = {1, 2, 3};
    EXPECT_FALSE(SealBytes({}, Cipher(kKeyText), container));
    EXPECT_TRUE(container.empty());
}

TEST(ContainerCodec, UnsealsArchivesOfEveryLengthModuloEight)
{
    // Stored entries grow the archive a byte at a time, so the padding the
    // reader must skip takes every value from 0 to 7.
    const CBlowfish cipher = Cipher(kKeyText);
    bool seen[8] = {};
    for (size_t size = 0; size < 16; ++size)
    {
        const std::vector<uint8_t> data = DatabaseLike(size);
        std::vector<uint8_t> archive;
        ASSERT_TRUE(WriteZip(Info("pack.zip"), data.data(), data.size(), archive, nullptr));
        // Records each residue modulo 8. The loop after the sizes requires all eight to appear, so
        // the test fails if WriteZip's sizes stop covering every padding length.
        seen[archive.size() % 8] = true;

        std::vector<uint8_t> container;
        ASSERT_TRUE(SealBytes(archive, cipher, container));
        std::vector<ZipEntry> entries;
        std::string error;
        ASSERT_TRUE(UnsealBytes(container, cipher, entries, &error)) << error;
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].data, data);
    }
    for (int residue = 0; residue < 8; ++residue)
    {
        EXPECT_TRUE(seen[residue]) << residue;
    }
}

TEST(ContainerCodec, RejectsBadContainersCleanly)
{
    const CBlowfish cipher = Cipher(kKeyText);
    const std::vector<uint8_t> data = DatabaseLike(20000);
    const std::vector<uint8_t> good = Seal(data, cipher);
    std::vector<uint8_t> plainArchive;
    ASSERT_TRUE(WriteZip(Info("C:/KWZ/Data/Main.db"), data.data(), data.size(), plainArchive, nullptr));
    // An unenciphered archive padded to its sealed size passes the length check, so the reader
    // must reject it as a wrong key.
    plainArchive.resize(SealedSize(plainArchive.size()), 0);

    // Both lambdas take the vector by value, so good is never changed by building a case.
    auto cut = [](std::vector<uint8_t> v, size_t n) {
        v.resize(v.size() - n);
        return v;
    };
    auto flip = [](std::vector<uint8_t> v, size_t at) {
        v[at] ^= 0x01;
        return v;
    };

    struct Case
    {
        const char* what;
        std::vector<uint8_t> container;
        const char* keyText;
        const char* message;
    };
    // Each case expects a substring of the error. Cutting 8 bytes keeps a multiple of 8 and is
    // reported as wrong key or damaged, while cutting 3 or a single byte fails the length check.
    // Flipping at size - 9 changes the last byte of the next-to-last block.
    const Case cases[] = {
        {"wrong key", good, kOtherKeyText, "wrong key"},
        {"not enciphered", plainArchive, kKeyText, "wrong key"},
        {"empty", {}, kKeyText, "empty"},
        {"last block missing", cut(good, 8), kKeyText, "wrong key or damaged"},
        {"partial last block", cut(good, 3), kKeyText, "not a multiple of 8"},
        {"one byte", {0x42}, kKeyText, "not a multiple of 8"},
        {"damaged data block", flip(good, good.size() / 2), kKeyText, "wrong key or damaged"},
        {"damaged end block", flip(good, good.size() - 9), kKeyText, "wrong key or damaged"},
        {"damaged first block", flip(good, 0), kKeyText, "wrong key or damaged"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Starts with one element so the test shows a failed unseal clears entries.
        std::vector<ZipEntry> entries(1);
        std::string error;
        EXPECT_FALSE(UnsealBytes(c.container, Cipher(c.keyText), entries, &error));
        EXPECT_TRUE(entries.empty());
        EXPECT_NE(error.find(c.message), std::string::npos) << "error was: " << error;
    }
}

// Dropping one byte makes the length not a multiple of 8. UnsealInPlace must refuse without
// deciphering any of the buffer, so it compares equal to the copy taken before.
TEST(ContainerCodec, InPlaceUnsealLeavesARefusedBufferAlone)
{
    const CBlowfish cipher = Cipher(kKeyText);
    std::vector<uint8_t> buffer = Seal(DatabaseLike(500), cipher);
    buffer.pop_back();
    const std::vector<uint8_t> before = buffer;
    std::vector<ZipEntry> entries;
    std::string error;
    EXPECT_FALSE(UnsealInPlace(buffer, cipher, entries, &error));
    EXPECT_EQ(buffer, before);

    // An intact container unseals in place and yields the same bytes as a fresh DatabaseLike(500).
    std::vector<uint8_t> whole = Seal(DatabaseLike(500), cipher);
    ASSERT_TRUE(UnsealInPlace(whole, cipher, entries, &error)) << error;
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].data, DatabaseLike(500));
}

// An archive holding the entry of a one-entry archive count times: the
// central record is repeated, each copy naming the same local header.
std::vector<uint8_t> RepeatEntry(const std::vector<uint8_t>& single, uint16_t count)
{
    // Takes the end-of-central-directory record to be the last 22 bytes, which holds only when the
    // archive has no comment. It reads only the low two bytes of the 4-byte directory offset at
    // 16, which is enough for small archives like the 300-byte one used below.
    const size_t endAt = single.size() - 22;
    const size_t cdOffset = size_t(single[endAt + 16]) | (size_t(single[endAt + 17]) << 8);
    const std::vector<uint8_t> record(single.begin() + cdOffset, single.begin() + endAt);
    std::vector<uint8_t> out(single.begin(), single.begin() + cdOffset);
    for (uint16_t i = 0; i < count; ++i)
    {
        out.insert(out.end(), record.begin(), record.end());
    }
    std::vector<uint8_t> end(single.begin() + endAt, single.end());
    // Bytes 8 and 10 hold the entry counts on this disk and in total; only the low byte is
    // written, so count must stay below 256.
    end[8] = end[10] = uint8_t(count);
    end[9] = end[11] = 0;
    // Writes the low two bytes of the directory size at 12; bytes 14 and 15 keep the single
    // archive's values. The offset at 16 stays right, because the directory still starts at
    // cdOffset.
    const size_t cdSize = record.size() * count;
    end[12] = uint8_t(cdSize);
    end[13] = uint8_t(cdSize >> 8);
    out.insert(out.end(), end.begin(), end.end());
    return out;
}

// UnsealBytes must accept 0 to 3 entries, while UnsealSingle accepts only exactly one and
// otherwise reports "holds N files".
TEST(ContainerCodec, UnsealSingleWantsExactlyOneFile)
{
    const CBlowfish cipher = Cipher(kKeyText);
    const std::vector<uint8_t> data = DatabaseLike(300);
    std::vector<uint8_t> single;
    ASSERT_TRUE(WriteZip(Info("one.db"), data.data(), data.size(), single, nullptr));

    for (uint16_t count : {uint16_t(0), uint16_t(1), uint16_t(2), uint16_t(3)})
    {
        SCOPED_TRACE(std::to_string(count) + " entries");
        std::vector<uint8_t> container;
        ASSERT_TRUE(SealBytes(RepeatEntry(single, count), cipher, container));
        std::vector<ZipEntry> entries;
        std::string error;
        ASSERT_TRUE(UnsealBytes(container, cipher, entries, &error)) << error;
        EXPECT_EQ(entries.size(), count);

        ZipEntry entry;
        const bool ok = UnsealSingle(container, cipher, entry, &error);
        EXPECT_EQ(ok, count == 1);
        if (ok)
        {
            EXPECT_EQ(entry.data, data);
        }
        else
        {
            EXPECT_NE(error.find("holds " + std::to_string(count) + " files"), std::string::npos) << error;
        }
    }
}

}  // namespace
