// The one-time export of five whole hives by regedit.exe, and their import at restore.
#include "optimizer/Optimizer.h"

#include "platform/FileExists.h"
#include "platform/ProgramDir.h"
#include "optimizer/RunAndWait.h"

#include <cstdio>

namespace {

std::string HiveFile(const char* name)
{
    return std::string(ProgramDir) + "\\SystemBackup\\" + name;
}

}  // namespace

void COptimizer::ExportFullHives()
{
    if (FileExists(HiveFile("HKEY_CLASSES_ROOT.REG").c_str()))
        return;
    const char* hives[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS",
                           "HKEY_CURRENT_CONFIG"};
    std::string regedit = RegeditCommand();
    for (const char* hive : hives)
    {
        std::string arguments = std::string(" /s /e \"") + ProgramDir + "\\SystemBackup\\" + hive + ".REG\" " + hive;
        RunAndWait(regedit.c_str(), arguments.c_str());
    }
}

void COptimizer::ImportFullHives(IProgressBar* bar)
{
    const char* files[] = {"HKEY_CLASSES_ROOT.REG", "HKEY_CURRENT_USER.REG", "HKEY_LOCAL_MACHINE.REG",
                           "HKEY_CURRENT_CONFIG.REG", "HKEY_USERS.REG"};
    std::string regedit = RegeditCommand();
    for (int k = 0; k < 5; ++k)
    {
        if (bar)
            bar->SetBarPosition(96 + k);
        PumpMessages();
        std::string path = HiveFile(files[k]);
        if (!FileExists(path.c_str()))
            continue;
        RunAndWait(regedit.c_str(), ("/s \"" + path + "\"").c_str());
        if (bar)
            bar->SetBarPosition(95 + k);
        PumpMessages();
    }
}
