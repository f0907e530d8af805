/*
 * Checks the CBlowfish block cipher against published test vectors and against its ECB helpers.
 * Each vector's key is turned into bytes, either from hex or from the raw text, and passed to
 * SetKey. The 8-byte plaintext is split into two big-endian 32-bit words, which EncryptBlock must
 * map to the expected cipher words and DecryptBlock must map back. Further tests show that SetKey
 * on an already keyed object gives the same result as keying it once. They also show that
 * EncryptEcb and DecryptEcb read each 4-byte group little-endian, encipher every 8-byte block on
 * its own and leave a trailing partial block unchanged.
 */
#include "store/Blowfish.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Turns each pair of hex digits into one byte. The loop needs i + 1 < size, so an odd trailing
// digit is dropped ("F0E" gives {0xF0}) and an empty string gives an empty vector. A pair that
// does not start with a hex digit makes std::stoul throw.
std::vector<uint8_t> FromHex(const std::string& hex)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
    {
        out.push_back(uint8_t(std::stoul(hex.substr(i, 2), nullptr, 16)));
    }
    return out;
}

// Reads the four bytes from at as one big-endian word, the way the vectors are written; bytes 01
// 23 45 67 give 0x01234567. Nothing checks that at + 3 is inside b, so callers pass 0 or 4 on
// 8-byte blocks.
uint32_t BigEndianWord(const std::vector<uint8_t>& b, size_t at)
{
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}

struct Vector
{
    const char* key;    // hex, or text when keyIsText
    const char* plain;  // hex, big-endian words as published
    // Same hex layout as plain; this is what EncryptBlock must produce from plain under key.
    const char* cipher;
    bool keyIsText;
};

// Eric Young's ECB and variable-key-length vectors, and two of Bruce Schneier's.
const Vector kVectors[] = {
    {"0000000000000000", "0000000000000000", "4EF997456198DD78", false},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A", false},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2", false},
    {"1111111111111111", "1111111111111111", "2466DD878B963C9D", false},
    {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096", false},
    {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7", false},
    {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D", false},
    {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B", false},
    {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0", false},
    {"07A1133E4A0B2686", "0248D43806F67172", "1730E5778BEA1DA4", false},
    {"3849674C2602319E", "51454B582DDF440A", "A25E7856CF2651EB", false},
    {"04B915BA43FEB5B6", "42FD443059577FA2", "353882B109CE8F1A", false},
    {"0113B970FD34F2CE", "059B5E0851CF143A", "48F4D0884C379918", false},
    {"0170F175468FB5E6", "0756D8E0774761D2", "432193B78951FC98", false},
    {"43297FAD38E373FE", "762514B829BF486A", "13F04154D69D1AE5", false},
    {"07A7137045DA2A16", "3BDD119049372802", "2EEDDA93FFD39C79", false},
    {"04689104C2FD3B2F", "26955F6835AF609A", "D887E0393C2DA6E3", false},
    {"37D06BB516CB7546", "164D5E404F275232", "5F99D04F5B163969", false},
    {"1F08260D1AC2465E", "6B056E18759F5CCA", "4A057A3B24D3977B", false},
    {"584023641ABA6176", "004BD6EF09176062", "452031C1E4FADA8E", false},
    {"025816164629B007", "480D39006EE762F2", "7555AE39F59B87BD", false},
    {"49793EBC79B3258F", "437540C8698F3CFA", "53C55F9CB49FC019", false},
    {"4FB05E1515AB73A7", "072D43A077075292", "7A8E7BFA937E89A3", false},
    {"49E95D6D4CA229BF", "02FE55778117F12A", "CF9C5D7A4986ADB5", false},
    {"018310DC409B26D6", "1D9D5C5018F728C2", "D1ABB290658BC778", false},
    {"1C587F1C13924FEF", "305532286D6F295A", "55CB3774D13EF201", false},
    {"0101010101010101", "0123456789ABCDEF", "FA34EC4847B268B2", false},
    {"1F1F1F1F0E0E0E0E", "0123456789ABCDEF", "A790795108EA3CAE", false},
    {"E0FEE0FEF1FEF1FE", "0123456789ABCDEF", "C39E072D9FAC631D", false},
    {"0000000000000000", "FFFFFFFFFFFFFFFF", "014933E0CDAFF6E4", false},
    {"FFFFFFFFFFFFFFFF", "0000000000000000", "F21E9A77B71C49BC", false},
    {"0123456789ABCDEF", "0000000000000000", "245946885754369A", false},
    {"FEDCBA9876543210", "FFFFFFFFFFFFFFFF", "6B5C5A9C5D9E0A5A", false},
    // Key lengths 1..24 bytes, exercising the cycling of short and long keys.
    {"F0", "FEDCBA9876543210", "F9AD597C49DB005E", false},
    {"F0E1", "FEDCBA9876543210", "E91D21C1D961A6D6", false},
    {"F0E1D2", "FEDCBA9876543210", "E9C2B70A1BC65CF3", false},
    {"F0E1D2C3", "FEDCBA9876543210", "BE1E639408640F05", false},
    {"F0E1D2C3B4", "FEDCBA9876543210", "B39E44481BDB1E6E", false},
    {"F0E1D2C3B4A5", "FEDCBA9876543210", "9457AA83B1928C0D", false},
    {"F0E1D2C3B4A596", "FEDCBA9876543210", "8BB77032F960629D", false},
    {"F0E1D2C3B4A59687", "FEDCBA9876543210", "E87A244E2CC85E82", false},
    {"F0E1D2C3B4A5968778", "FEDCBA9876543210", "15750E7A4F4EC577", false},
    {"F0E1D2C3B4A596877869", "FEDCBA9876543210", "122BA70B3AB64AE0", false},
    {"F0E1D2C3B4A5968778695A", "FEDCBA9876543210", "3A833C9AFFC537F6", false},
    {"F0E1D2C3B4A5968778695A4B", "FEDCBA9876543210", "9409DA87A90F6BF2", false},
    {"F0E1D2C3B4A5968778695A4B3C", "FEDCBA9876543210", "884F80625060B8B4", false},
    {"F0E1D2C3B4A5968778695A4B3C2D", "FEDCBA9876543210", "1F85031C19E11968", false},
    {"F0E1D2C3B4A5968778695A4B3C2D1E", "FEDCBA9876543210", "79D9373A714CA34F", false},
    {"F0E1D2C3B4A5968778695A4B3C2D1E0F", "FEDCBA9876543210", "93142887EE3BE15C", false},
    {"F0E1D2C3B4A5968778695A4B3C2D1E0F00", "FEDCBA9876543210", "03429E838CE2D14B", false},
    {"F0E1D2C3B4A5968778695A4B3C2D1E0F0011", "FEDCBA9876543210", "A4299E27469FF67B", false},
    {"F0E1D2C3B4A5968778695A4B3C2D1E0F001122", "FEDCBA9876543210", "AFD5AED1C1BC96A8", false},
    {"F0E1D2C3B4A5968778695A4B3C2D1E0F00112233", "FEDCBA9876543210", "10851C0E3858DA9F", false},
    {"F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344", "FEDCBA9876543210", "E6F51ED79B9DB21F", false},
    {"F0E1D2C3B4A5968778695A4B3C2D1E0F001122334455", "FEDCBA9876543210", "64A6E14AFD36B46F", false},
    {"F0E1D2C3B4A5968778695A4B3C2D1E0F00112233445566", "FEDCBA9876543210", "80C7D7D45A5479AD", false},
    {"F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677", "FEDCBA9876543210", "05044B62FA52D080", false},
    {"abcdefghijklmnopqrstuvwxyz", "424C4F5746495348", "324ED0FEF413A203", true},
    {"Who is John Galt?", "FEDCBA9876543210", "CC91732B8022F684", true},
};

// Returns a CBlowfish keyed from v, by value. A text key uses its bytes without the terminating
// zero, so "Who is John Galt?" keys with 17 bytes, while hex keys give 1 to 24 bytes for the
// length-cycling rows.
CBlowfish Keyed(const Vector& v)
{
    std::vector<uint8_t> key;
    if (v.keyIsText)
    {
        key.assign(v.key, v.key + std::strlen(v.key));
    }
    else
    {
        key = FromHex(v.key);
    }
    CBlowfish bf;
    bf.SetKey(key.data(), key.size());
    return bf;
}

// Runs every vector through an encrypt and then a decrypt on the same l and r, so the decrypt
// starts from the checked cipher words. SCOPED_TRACE names the key and plaintext of a failing row.
TEST(Blowfish, PublishedVectorsEncryptAndDecrypt)
{
    for (const Vector& v : kVectors)
    {
        SCOPED_TRACE(std::string("key ") + v.key + " plain " + v.plain);
        // The object is const here, so EncryptBlock and DecryptBlock must be callable without
        // changing the key schedule.
        const CBlowfish bf = Keyed(v);
        const std::vector<uint8_t> plain = FromHex(v.plain);
        const std::vector<uint8_t> cipher = FromHex(v.cipher);

        uint32_t l = BigEndianWord(plain, 0);
        uint32_t r = BigEndianWord(plain, 4);
        bf.EncryptBlock(l, r);
        EXPECT_EQ(l, BigEndianWord(cipher, 0));
        EXPECT_EQ(r, BigEndianWord(cipher, 4));

        bf.DecryptBlock(l, r);
        EXPECT_EQ(l, BigEndianWord(plain, 0));
        EXPECT_EQ(r, BigEndianWord(plain, 4));
    }
}

// Keys with vector 4 and then calls SetKey again with vector 6's key. The block must come out
// exactly as vector 6 publishes it, which fails if any of the first key's state survives the
// second call.
TEST(Blowfish, SetKeyReplacesThePreviousKey)
{
    // Index 4 is key 0123456789ABCDEF and index 6 is key FEDCBA9876543210, so the two keys differ.
    const Vector& first = kVectors[4];
    const Vector& second = kVectors[6];
    CBlowfish bf = Keyed(first);
    const std::vector<uint8_t> key = FromHex(second.key);
    bf.SetKey(key.data(), key.size());

    const std::vector<uint8_t> plain = FromHex(second.plain);
    const std::vector<uint8_t> cipher = FromHex(second.cipher);
    uint32_t l = BigEndianWord(plain, 0);
    uint32_t r = BigEndianWord(plain, 4);
    bf.EncryptBlock(l, r);
    EXPECT_EQ(l, BigEndianWord(cipher, 0));
    EXPECT_EQ(r, BigEndianWord(cipher, 4));
}

TEST(Blowfish, EcbReadsEachWordLittleEndian)
{
    // Published vector 0123456789ABCDEF / 1111111111111111 -> 61F9C3802281B096, with
    // the bytes of each 32-bit word reversed as the ECB helpers lay them out.
    const std::vector<uint8_t> key = FromHex("0123456789ABCDEF");
    CBlowfish bf;
    bf.SetKey(key.data(), key.size());

    std::vector<uint8_t> block = FromHex("1111111111111111");
    bf.EncryptEcb(block.data(), block.size());
    // Published words 61F9C380 and 2281B096 with their bytes reversed give 80 C3 F9 61 and 96 B0
    // 81 22. The plaintext of all 0x11 bytes reads the same in either order.
    EXPECT_EQ(block, FromHex("80C3F96196B08122"));
    bf.DecryptEcb(block.data(), block.size());
    EXPECT_EQ(block, FromHex("1111111111111111"));

    // FEDCBA9876543210 / 0123456789ABCDEF -> 0ACEAB0FC6A0A28D, laid out the same way.
    const std::vector<uint8_t> key2 = FromHex("FEDCBA9876543210");
    // Reuses the same object, which relies on SetKey replacing the earlier key.
    bf.SetKey(key2.data(), key2.size());
    // Plaintext words 01234567 and 89ABCDEF are stored byte-reversed as 67 45 23 01 and EF CD AB
    // 89.
    std::vector<uint8_t> counting = FromHex("67452301EFCDAB89");
    bf.EncryptEcb(counting.data(), counting.size());
    // Cipher words 0ACEAB0F and C6A0A28D, each reversed, give 0F AB CE 0A and 8D A2 A0 C6.
    EXPECT_EQ(counting, FromHex("0FABCE0A8DA2A0C6"));
}

TEST(Blowfish, EcbBlocksAreIndependent)
{
    const std::vector<uint8_t> key = FromHex("7CA110454A1A6E57");
    CBlowfish bf;
    bf.SetKey(key.data(), key.size());

    // Blocks 0 and 2 equal, block 1 different, then a 5-byte tail.
    std::vector<uint8_t> data = FromHex("0011223344556677"
                                        "8899AABBCCDDEEFF"
                                        "0011223344556677"
                                        "0102030405");
    const std::vector<uint8_t> original = data;
    bf.EncryptEcb(data.data(), data.size());

    // Equal plaintext blocks 0 and 2 must give equal ciphertext, because no block depends on the
    // one before it.
    EXPECT_TRUE(std::equal(data.begin(), data.begin() + 8, data.begin() + 16));
    // Compares block 0 with block 1 (bytes 8 to 15), whose plaintext differs.
    EXPECT_FALSE(std::equal(data.begin(), data.begin() + 8, data.begin() + 8));
    // Shows that block 0 was actually enciphered and not left as it was.
    EXPECT_NE(std::vector<uint8_t>(data.begin(), data.begin() + 8),
              std::vector<uint8_t>(original.begin(), original.begin() + 8));
    // A block enciphered alone matches the same block in the run: no chaining.
    std::vector<uint8_t> alone(original.begin() + 8, original.begin() + 16);
    // Block 1 enciphered alone as an 8-byte buffer must match bytes 8 to 15 of the full run.
    bf.EncryptEcb(alone.data(), alone.size());
    EXPECT_TRUE(std::equal(alone.begin(), alone.end(), data.begin() + 8));
    // The partial tail is left alone.
    EXPECT_TRUE(std::equal(data.begin() + 24, data.end(), original.begin() + 24));

    // Deciphering all 29 bytes must restore the three blocks; the 5-byte tail was never enciphered
    // and stays as it is.
    bf.DecryptEcb(data.data(), data.size());
    EXPECT_EQ(data, original);
}

}  // namespace
