#include "store/ReplacementTempName.h"

#include <cstdio>
#include <cstring>

namespace {

const char Suffix[] = ".tmp";
const size_t TickDigits = 8;
const size_t AttemptDigits = 2;

bool IsLowerHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

std::string ReplacementTempName(const std::string& destination, unsigned long tick, unsigned attempt)
{
    char tail[32];
    std::snprintf(tail, sizeof(tail), ".%08lx%02u%s", tick & 0xFFFFFFFFUL, attempt % 100, Suffix);
    return destination + tail;
}

bool IsReplacementTempName(const std::string& fileName)
{
    const size_t suffixLength = std::strlen(Suffix);
    const size_t tailLength = 1 + TickDigits + AttemptDigits + suffixLength;
    if (fileName.size() <= tailLength)
        return false;
    const size_t dot = fileName.size() - tailLength;
    if (fileName[dot] != '.' || fileName.compare(fileName.size() - suffixLength, suffixLength, Suffix) != 0)
        return false;
    for (size_t i = 0; i < TickDigits; ++i)
        if (!IsLowerHex(fileName[dot + 1 + i]))
            return false;
    for (size_t i = 0; i < AttemptDigits; ++i)
        if (!IsDigit(fileName[dot + 1 + TickDigits + i]))
            return false;
    return true;
}
