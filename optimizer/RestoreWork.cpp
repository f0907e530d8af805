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
        ShowMessageBox(owner, "시스템 복구가 중지되었습니다.", OptimizerCaption, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    RestoreWallpaperSettings();
    ShowMessageBox(owner, "시스템 복구가 완료되었습니다. 시스템을 다시 시작하시면 적용됩니다.", OptimizerCaption,
                   MB_OK | MB_ICONINFORMATION);
    return true;
}
