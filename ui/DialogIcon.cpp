#include "ui/DialogIcon.h"

bool SetDialogIcon(HWND dialog, int iconId)
{
    HINSTANCE module = GetModuleHandleA(nullptr);
    const struct
    {
        WPARAM kind;
        int width, height;
    } sizes[] = {
        {ICON_BIG, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)},
        {ICON_SMALL, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)},
    };
    bool all = true;
    for (const auto& size : sizes)
    {
        HANDLE icon = LoadImageA(module, MAKEINTRESOURCEA(iconId), IMAGE_ICON, size.width, size.height, LR_SHARED);
        if (icon)
            SendMessageA(dialog, WM_SETICON, size.kind, reinterpret_cast<LPARAM>(icon));
        all = all && icon;
    }
    return all;
}
