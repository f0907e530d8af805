#pragma once

#include <cstddef>
#include <string>

// The preferences shared by the pages: eight on/off flags (config rows 1 to 8) and
// the start page (row 15). Loaded once at start, changed only by the pages' apply.
struct AppSettings
{
    static const int FlagCount = 8;
    // The flags by what they hold (the number is the config row and the INIT digit).
    enum FlagNumber
    {
        ConfirmBeforeCureFlag = 1,          // malware page check 1040
        KeepScanRecordFlag = 2,             // malware page check 1041
        RestartAfterMalwareApplyFlag = 3,   // malware page check 1039
        OptimizerPageFlag = 4,              // optimization page check 1042
        StartWithWindowsFlag = 5,           // settings page check 1037: the Run value
        NotifyUpdatesFlag = 6,              // settings page check 1038
        RestartAfterSettingsApplyFlag = 7,  // settings page check 1039
        SettingsRadioFlag = 8,              // settings page radio pair 1050/1051 (1 = 1050)
    };
    // The record holds the start page in about 120 bytes: longer text is cut at a
    // character boundary.
    static const size_t StartPageMaxBytes = 119;

    int flags[FlagCount] = {};  // flags[0] is flag 1
    std::string startPage;

    int Flag(int number) const { return flags[number - 1]; }
    void SetFlag(int number, int value) { flags[number - 1] = value; }

    // Stores text, cut to StartPageMaxBytes; false when it had to be cut.
    bool SetStartPage(const std::string& text);
};

// The one record of the process.
extern AppSettings g_appSettings;

// "%d%d%d%d%d%d%d%d" of flags 1 to 8: the registry's INIT text.
std::string InitDigits(const AppSettings& settings);

// Parses eight digits 0 or 1 into flags 1 to 8; false (record untouched) otherwise.
bool ParseInitDigits(const std::string& digits, AppSettings& settings);

// "about:blank" in any letter case: a start page that is not written to the registry.
bool IsBlankStartPage(const std::string& startPage);
