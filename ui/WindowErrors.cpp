#include "ui/WindowErrors.h"

#include "platform/MessageBox.h"
#include "ui/Wnd.h"

namespace {
bool g_reporting;
}

void ReportWindowException(HWND hwnd) noexcept
{
    if (g_reporting)
        return;
    g_reporting = true;
    try
    {
        HWND owner = CWnd::MainWindow();
        if (!owner && hwnd && IsWindow(hwnd))
            owner = GetAncestor(hwnd, GA_ROOT);
        ShowMessageBox(owner, SystemErrorText, WindowErrorCaption, MB_OK | MB_ICONERROR);
    }
    catch (...)
    {
        // Nothing more can be said to the user; the window goes on.
    }
    g_reporting = false;
}
