#include "update/ApplySettingsToRegistry.h"

#include "platform/ProgramDir.h"
#include "platform/SiblingPrograms.h"
#include "registry/RegKeyHolder.h"
#include "registry/RegStringValue.h"

#include <string>

void ApplySettingsToRegistry(int systemEntries, const AppSettings& settings)
{
    CRegStringValue(InitValueText, "", false, HKEY_CURRENT_USER).Assign(InitDigits(settings));
    bool blank = IsBlankStartPage(settings.startPage);
    if (!blank)
        CRegStringValue(StartValueText, "", false, HKEY_CURRENT_USER).Assign(settings.startPage);
    if (systemEntries == 1 && !blank)
        CRegStringValue(BrowserStartPageText, "", false, HKEY_CURRENT_USER).Assign(settings.startPage);

    std::string runText = std::string(RunKeyPath) + "\\" + RunValueName;
    CRegStringValue run(runText.c_str(), "", false, HKEY_LOCAL_MACHINE);
    if (systemEntries != 1)
        return;
    if (settings.Flag(AppSettings::StartWithWindowsFlag) == 1)
    {
        // Quoted, so an installation folder with blanks cannot start another program.
        run.Assign(BootCommandLine(ProgramDir));
    }
    else if (settings.Flag(AppSettings::StartWithWindowsFlag) == 0)
    {
        CRegKeyHolder key;
        if (key.Open(HKEY_LOCAL_MACHINE, RunKeyPath, KEY_WRITE) == ERROR_SUCCESS)
            RegDeleteValueA(key.Get(), RunValueName);
    }
}
