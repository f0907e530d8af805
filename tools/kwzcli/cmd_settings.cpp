// kwzcli settings show | settings set FLAGS8 STARTPAGE [--system]: the preferences
// record as the program loads it, and an apply of a whole record.
#include "tools/kwzcli/CliCommand.h"
#include "update/AppSettings.h"
#include "update/ApplySettingsToRegistry.h"
#include "update/SettingsStore.h"

#include <string>

namespace {

void PrintRecord(const AppSettings& settings)
{
    CliPrintLine("flags\t" + InitDigits(settings));
    CliPrintLine("start page\t" + settings.startPage);
}

int Show()
{
    AppSettings settings;
    bool loaded = LoadSettings(settings);
    PrintRecord(settings);
    return loaded ? 0 : 1;
}

int Set(const std::string& digits, const std::string& startPage, bool system)
{
    AppSettings settings;
    if (!ParseInitDigits(digits, settings))
    {
        return CliUsageError(*CCliCommand::Find("settings"), "FLAGS8 must be eight digits 0 or 1, flag 1 first");
    }
    // A cut address is another address: with --system it would become the browser's.
    if (!settings.SetStartPage(startPage))
        return CliUsageError(*CCliCommand::Find("settings"),
                             "STARTPAGE is longer than " + std::to_string(AppSettings::StartPageMaxBytes) + " bytes");
    ApplySettingsToRegistry(system ? 1 : 0, settings);
    bool saved = SaveSettings(settings);
    PrintRecord(settings);
    return saved ? 0 : 1;
}

int RunSettings(const std::vector<std::string>& args)
{
    const CCliCommand& self = *CCliCommand::Find("settings");
    if (args.size() == 1 && args[0] == "show")
        return Show();
    if (args.size() >= 3 && args.size() <= 4 && args[0] == "set")
    {
        if (args.size() == 4 && args[3] != "--system")
            return CliUsageError(self, "unknown argument '" + args[3] + "'");
        return Set(args[1], args[2], args.size() == 4);
    }
    return CliUsageError(self, args.empty() ? "needs show or set" : "unknown or incomplete form '" + args[0] + "'");
}

const CCliCommand g_settings("settings",
                             {"show | set FLAGS8 STARTPAGE [--system]",
                              "print the preferences record, or apply and store a whole one",
                              "show       print the flags and the start page as the program loads them\n"
                              "set        apply and store a record:\n"
                              "FLAGS8     eight digits 0 or 1, flag 1 first\n"
                              "STARTPAGE  the browser start page text, at most 119 bytes\n"
                              "--system   also write the system entries, as the settings page's apply does",
                              "show: as the program's start does, adds the cure history table to conf.xdb when it\n"
                              "has none. set: writes HKEY_CURRENT_USER\\Software\\ZELKO INIT and START and the\n"
                              "config table of <DIR>\\db\\conf.xdb; with --system also the browser start page and the\n"
                              "ZELKO value of HKEY_LOCAL_MACHINE\\...\\CurrentVersion\\Run (start with Windows)"},
                             RunSettings);

}  // namespace
