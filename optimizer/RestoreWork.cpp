#include "optimizer/RestoreWork.h"

#include "platform/MessageBox.h"
#include "optimizer/Optimizer.h"
#include "optimizer/OptimizerTexts.h"
#include "registry/RegStringValue.h"

void RestoreWallpaperSettings()
{
    std::string original = CRegStringValue("Software\\ZELKO\\OriginalWallpaper", "", false, HKEY_CURRENT_USER).Read();
    std::string wallpaper = CRegStringValue("Software\\ZELKO\\Wallpaper", "", false, HKEY_CURRENT_USER).Read();
    CRegStringValue("Control Panel\\Desktop\\OriginalWallpaper", "", false, HKEY_CURRENT_USER).Assign(original);
    CRegStringValue("Control Panel\\Desktop\\Wallpaper", "", false, HKEY_CURRENT_USER).Assign(wallpaper);
}

bool PerformRestore(IProgressBar* bar, int& stop, HWND owner)
{
    COptimizer optimizer;
    if (optimizer.RestoreSystem(bar, stop))
    {
        ShowMessageBox(owner, RestoreStoppedText, OptimizerCaption, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    RestoreWallpaperSettings();
    ShowMessageBox(owner, RestoreDoneText, OptimizerCaption, MB_OK | MB_ICONINFORMATION);
    return true;
}
