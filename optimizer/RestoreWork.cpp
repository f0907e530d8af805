#include "optimizer/RestoreWork.h"

#include "platform/MessageBox.h"
#include "optimizer/Optimizer.h"
#include "optimizer/OptimizerTexts.h"
#include "platform/ProgramDir.h"
#include "registry/RegStringValue.h"
#include "store/FileBytes.h"

void RestoreWallpaperSettings()
{
    std::string original = CRegStringValue("Software\\ZELKO\\OriginalWallpaper", "", false, HKEY_CURRENT_USER).Read();
    std::string wallpaper = CRegStringValue("Software\\ZELKO\\Wallpaper", "", false, HKEY_CURRENT_USER).Read();
    CRegStringValue("Control Panel\\Desktop\\OriginalWallpaper", "", false, HKEY_CURRENT_USER).Assign(original);
    CRegStringValue("Control Panel\\Desktop\\Wallpaper", "", false, HKEY_CURRENT_USER).Assign(wallpaper);
}

std::string RestoreCheckReportPath()
{
    return std::string(ProgramDir) + "\\SystemBackup\\RestoreCheck.txt";
}

bool PerformRestore(IProgressBar* bar, int& stop, HWND owner, std::vector<RestoreDifference>* differences)
{
    COptimizer optimizer;
    if (optimizer.RestoreSystem(bar, stop))
    {
        ShowMessageBox(owner, RestoreStoppedText, OptimizerCaption, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    RestoreWallpaperSettings();
    const std::vector<RestoreDifference>& found = optimizer.RestoreDifferences();
    if (differences)
        *differences = found;
    std::string report = RestoreCheckReportPath();
    if (found.empty())
    {
        // A report of an earlier restore would speak of differences that are gone.
        DeleteFileA(report.c_str());
        ShowMessageBox(owner, RestoreDoneText, OptimizerCaption, MB_OK | MB_ICONINFORMATION);
        return true;
    }
    std::string text = RestoreCheckReport(found);
    bool written = ReplaceFileBytes(report.c_str(), reinterpret_cast<const unsigned char*>(text.data()), text.size());
    ShowMessageBox(owner, RestoreCheckBoxText(found, written ? report : std::string()).c_str(), OptimizerCaption,
                   MB_OK | MB_ICONINFORMATION);
    return true;
}
