#include "optimizer/IntegerTemplate.h"

#include <cstdio>
#include <cstring>

namespace {

// Length of the conversion starting at text[at] == '%', or 0 when it is not one of
// ours; conversion receives the flags and width for snprintf.
size_t ParseConversion(const std::string& text, size_t at, std::string& conversion)
{
    size_t i = at + 1;
    conversion = "%";
    // strchr finds the terminator too: a zero byte is no flag.
    while (i < text.size() && text[i] != '\0' && std::strchr("-0+ ", text[i]) && conversion.size() < 6)
        conversion += text[i++];
    size_t widthStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - widthStart < 3)
        conversion += text[i++];
    if (i < text.size() && (text[i] == 'd' || text[i] == 'i'))
    {
        conversion += 'd';
        return i + 1 - at;
    }
    return 0;
}

}  // namespace

bool FillIntegerTemplate(const std::string& text, const int* values, size_t count, std::string& page)
{
    page.clear();
    if (text.find('\0') != std::string::npos)
        return false;
    page.reserve(text.size() + count * 4);
    size_t used = 0;
    for (size_t i = 0; i < text.size();)
    {
        if (text[i] != '%')
        {
            page += text[i++];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '%')
        {
            page += '%';
            i += 2;
            continue;
        }
        std::string conversion;
        size_t length = ParseConversion(text, i, conversion);
        if (length == 0 || used == count)
        {
            page += text[i++];
            continue;
        }
        char number[1024];
        std::snprintf(number, sizeof(number), conversion.c_str(), values[used++]);
        page += number;
        i += length;
    }
    return true;
}

size_t CountIntegerConversions(const std::string& text)
{
    size_t found = 0;
    for (size_t i = 0; i < text.size();)
    {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%')
        {
            i += 2;
            continue;
        }
        std::string conversion;
        size_t length = text[i] == '%' ? ParseConversion(text, i, conversion) : 0;
        found += length ? 1 : 0;
        i += length ? length : 1;
    }
    return found;
}
