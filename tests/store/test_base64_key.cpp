#include "store/Base64.h"
#include "store/SealKey.h"

#include "tests/kit/Bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Counting(uint8_t first, uint8_t last)
{
    std::vector<uint8_t> out;
    for (unsigned v = first; v <= last; ++v)
    {
        out.push_back(uint8_t(v));
    }
    return out;
}

// Base64 of the bytes 1..63 and 1..64.
const char kText1To63[] = "AQIDBAUGBwgJCgsMDQ4PEBESExQVFhcYGRobHB0eHyAhIiMkJSYnKCkqKywtLi8wMTIzNDU2Nzg5Ojs8PT4/";
const char kText1To64[] = "AQIDBAUGBwgJCgsMDQ4PEBESExQVFhcYGRobHB0eHyAhIiMkJSYnKCkqKywtLi8wMTIzNDU2Nzg5Ojs8PT4/QA==";

TEST(Base64Key, DecodesAcceptedTexts)
{
    struct Case
    {
        std::string text;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {"", {}},
        {"TWFu", Bytes("Man")},
        {"QUJD", Bytes("ABC")},
        {"QUI=", Bytes("AB")},
        {"QQ==", Bytes("A")},
        {"+/+/", {0xFB, 0xFF, 0xBF}},
        {"Q", {}},                   // six bits make no byte
        {"QUJDRA", Bytes("ABCD")},   // four bits left over are dropped
        {"Q=U=J==D", Bytes("ABC")},  // '=' is skipped anywhere
        {"====", {}},
        {"\xD1UJD", Bytes("ABC")},   // 'Q' with the high bit set
        {"\xBDQUJD", Bytes("ABC")},  // '=' with the high bit set
        {"QUJ\xC4", Bytes("ABC")},   // 'D' with the high bit set
        {"S1daLXNlYWwta2V5LTAwMDEtdGVzdA==", Bytes("KWZ-seal-key-0001-test")},
        {"YWIAY2Q=", {'a', 'b', 0, 'c', 'd'}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("text \"" + c.text + "\"");
        std::vector<uint8_t> out = {0xEE};  // replaced, not appended to
        std::string error;
        ASSERT_TRUE(DecodeBase64Key(c.text, out, &error)) << error;
        EXPECT_EQ(out, c.expected);
    }
}

TEST(Base64Key, ShippedLengthGivesTwentyTwoBytes)
{
    // 30 characters carry 180 bits: 22 whole bytes.
    std::vector<uint8_t> out;
    ASSERT_TRUE(DecodeBase64Key("S1daLXNlYWwta2V5LTAwMDEtdGVzdA", out, nullptr));
    EXPECT_EQ(out.size(), 22u);
}

TEST(Base64Key, RejectsCharactersOutsideTheAlphabet)
{
    struct Case
    {
        std::string text;
        const char* position;
    };
    const Case cases[] = {
        {"QU J", "position 3"},
        {"QUJD\n", "position 5"},
        {"-_", "position 1"},  // URL-safe alphabet is not ours
        {"QU*D", "position 3"},
        {"\x80QUJD", "position 1"},  // masks to NUL
        {"\xAAQUJD", "position 1"},  // masks to '*'
        {std::string("QU\0D", 4), "position 3"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("text \"" + c.text + "\"");
        std::vector<uint8_t> out;
        std::string error;
        EXPECT_FALSE(DecodeBase64Key(c.text, out, &error));
        EXPECT_TRUE(out.empty());
        EXPECT_NE(error.find(c.position), std::string::npos) << error;
        EXPECT_FALSE(DecodeBase64Key(c.text, out, nullptr));
    }
}

TEST(SealKey, PlacesMaterialBeforeTheFirstZeroInAZeroedBuffer)
{
    struct Case
    {
        const char* text;
        std::vector<uint8_t> material;
    };
    const Case cases[] = {
        {"", {}},
        {"AA==", {}},  // a leading zero byte
        {"S1daLXNlYWwta2V5LTAwMDEtdGVzdA", Bytes("KWZ-seal-key-0001-test")},
        {"YWIAY2Q=", Bytes("ab")},  // bytes after the zero are ignored
        {kText1To63, Counting(1, 63)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        SealKey key;
        key.fill(0xCC);
        std::string error;
        ASSERT_TRUE(DeriveSealKey(c.text, key, &error)) << error;
        SealKey expected{};
        std::copy(c.material.begin(), c.material.end(), expected.begin());
        EXPECT_EQ(key, expected);
    }
}

TEST(SealKey, RejectsBadTextAndOverlongMaterial)
{
    struct Case
    {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {kText1To64, "64 bytes"},
        {"QU J", "position 3"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        SealKey key;
        std::string error;
        EXPECT_FALSE(DeriveSealKey(c.text, key, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(SealKey, CipherUsesTheWholeSixtyFourByteBuffer)
{
    const std::string text = "S1daLXNlYWwta2V5LTAwMDEtdGVzdA";
    CBlowfish sealed;
    ASSERT_TRUE(MakeSealCipher(text, sealed, nullptr));

    SealKey buffer{};
    const std::vector<uint8_t> material = Bytes("KWZ-seal-key-0001-test");
    std::copy(material.begin(), material.end(), buffer.begin());
    CBlowfish padded;
    padded.SetKey(buffer.data(), buffer.size());
    CBlowfish shortKey;
    shortKey.SetKey(material.data(), material.size());

    uint32_t l1 = 0x01234567, r1 = 0x89ABCDEF;
    uint32_t l2 = l1, r2 = r1;
    uint32_t l3 = l1, r3 = r1;
    sealed.EncryptBlock(l1, r1);
    padded.EncryptBlock(l2, r2);
    shortKey.EncryptBlock(l3, r3);
    EXPECT_EQ(l1, l2);
    EXPECT_EQ(r1, r2);
    // The zero padding is part of the key: the bare 22 bytes key differently.
    EXPECT_TRUE(l1 != l3 || r1 != r3);
}

TEST(SealKey, FailedDerivationLeavesTheCipherAlone)
{
    CBlowfish cipher;
    ASSERT_TRUE(MakeSealCipher("QUJD", cipher, nullptr));
    uint32_t l = 7, r = 9;
    cipher.EncryptBlock(l, r);

    std::string error;
    EXPECT_FALSE(MakeSealCipher(kText1To64, cipher, &error));
    EXPECT_EQ("key text decodes to 64 bytes of key material; at most 63 are supported", error);
    uint32_t l2 = 7, r2 = 9;
    cipher.EncryptBlock(l2, r2);
    EXPECT_EQ(l, l2);
    EXPECT_EQ(r, r2);
}

}  // namespace
