#include "store/Base64.h"

namespace {

int SextetOf(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
    {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z')
    {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9')
    {
        return c - '0' + 52;
    }
    if (c == '+')
    {
        return 62;
    }
    if (c == '/')
    {
        return 63;
    }
    return -1;
}

}  // namespace

bool DecodeBase64Key(const std::string& text, std::vector<uint8_t>& out, std::string* error)
{
    out.clear();
    out.reserve(text.size() * 3 / 4);
    uint32_t bits = 0;
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]) & 0x7F;
        if (c == '=')
        {
            continue;
        }
        const int sextet = SextetOf(c);
        if (sextet < 0)
        {
            out.clear();
            if (error)
            {
                *error = "key text has an unsupported character (code " +
                         std::to_string(static_cast<unsigned char>(text[i])) + ") at position " + std::to_string(i + 1);
            }
            return false;
        }
        bits = ((bits << 6) | uint32_t(sextet)) & 0xFFFF;
        count += 6;
        if (count >= 8)
        {
            count -= 8;
            out.push_back(uint8_t(bits >> count));
        }
    }
    return true;
}
