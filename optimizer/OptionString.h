#pragma once

#include <string>

// The options dialog's values and the six-digit option string they form: digit 0 is
// radio group A + 1, digit 1 radio group B + 1, digits 2 to 5 the checks 1071 to 1074.
struct OptionValues
{
    int radioA = -1;  // -1: no button of the group checked
    int radioB = -1;
    int checks[4] = {};  // 0 or 1
};

// "%d%d%d%d%d%d" of the values.
std::string FormOptionString(const OptionValues& values);

// The values a stored option string sets: missing digits count as "0", and any digit
// from "1" to "9" ticks its check box.
OptionValues ParseOptionString(const std::string& options);

// The IIS digit (3) is "1": the page refuses to optimize.
bool OptionsNameIisServer(const std::string& options);

// The two connection digits followed by digits 2 to 5 of options (missing ones "0").
std::string WithConnectionDigits(const std::string& connectionDigits, const std::string& options);
