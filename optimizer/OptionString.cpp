#include "optimizer/OptionString.h"

#include "optimizer/RunStrings.h"

namespace {
int DigitValue(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : 0;
}
}

std::string FormOptionString(const OptionValues& values)
{
    std::string text = std::to_string(values.radioA + 1) + std::to_string(values.radioB + 1);
    for (int check : values.checks)
        text += std::to_string(check);
    return text;
}

OptionValues ParseOptionString(const std::string& options)
{
    OptionValues values;
    values.radioA = DigitValue(OptionDigit(options, 0)) - 1;
    values.radioB = DigitValue(OptionDigit(options, 1)) - 1;
    for (size_t i = 0; i < 4; ++i)
        values.checks[i] = DigitValue(OptionDigit(options, 2 + i)) != 0 ? 1 : 0;
    return values;
}

bool OptionsNameIisServer(const std::string& options)
{
    return OptionDigit(options, 3) == '1';
}

std::string WithConnectionDigits(const std::string& connectionDigits, const std::string& options)
{
    std::string text;
    text += OptionDigit(connectionDigits, 0);
    text += OptionDigit(connectionDigits, 1);
    for (size_t pos = 2; pos < 6; ++pos)
        text += OptionDigit(options, pos);
    return text;
}
