#include "platform/Cp949Text.h"

bool IsCp949LeadByte(unsigned char byte)
{
    return byte >= 0x81 && byte <= 0xFE;
}

std::string UpperCaseCp949(const std::string& text)
{
    std::string out = text;
    for (size_t i = 0; i < out.size(); ++i)
    {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (IsCp949LeadByte(c))
            ++i;  // the trail byte may look like a lower-case letter
        else if (c >= 'a' && c <= 'z')
            out[i] = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string CutAtCharBoundary(const std::string& text, size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    size_t end = 0;
    while (end < text.size())
    {
        size_t width = IsCp949LeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1;
        if (end + width > maxBytes)
            break;
        end += width;
    }
    return text.substr(0, end);
}
