#pragma once

#include <cstddef>
#include <cstdint>

// Blowfish with 16 rounds. The ECB helpers read each 8-byte block as two
// little-endian 32-bit words (left = bytes 0-3, right = bytes 4-7), which is
// the byte order the sealed containers use on disk.
class CBlowfish
{
public:
    static constexpr size_t kBlockSize = 8;

    // Starts from the initial tables, keyed as if with an empty key.
    CBlowfish();

    // Standard key schedule; any length, bytes cycled over the 18 P words.
    // An empty key leaves the P words unmixed before the zero-block passes.
    void SetKey(const uint8_t* key, size_t len);

    void EncryptBlock(uint32_t& l, uint32_t& r) const;
    void DecryptBlock(uint32_t& l, uint32_t& r) const;

    // Works on the whole 8-byte blocks of data; a trailing partial block
    // (len % 8 bytes) is left untouched.
    void EncryptEcb(uint8_t* data, size_t len) const;
    void DecryptEcb(uint8_t* data, size_t len) const;

private:
    uint32_t F(uint32_t x) const
    {
        return ((m_s[0][x >> 24] + m_s[1][(x >> 16) & 0xFF]) ^ m_s[2][(x >> 8) & 0xFF]) + m_s[3][x & 0xFF];
    }

    uint32_t m_p[18];
    uint32_t m_s[4][256];
};
