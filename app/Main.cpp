// Process entry of KWZMain.exe: one instance, then the main window, modally.
#include "app/MainDlg.h"
#include "app/PageTable.h"
#include "platform/ProgramDir.h"
#include "app/ProgramRestart.h"
#include "app/RunHeaderCommand.h"
#include "update/RestartRequest.h"
#include "ui/WindowTitle.h"

#include <winsock2.h>
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include <cstdlib>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // A running instance takes over; nothing else happens in this process.
    if (HWND running = FindWindowA(nullptr, MainWindowTitle))
    {
        ShowWindow(running, SW_RESTORE);
        SetForegroundWindow(running);
        return 0;
    }

    WSADATA wsa;
    if (WSAStartup(MAKEWORD(1, 1), &wsa) != 0)
        return 0;
    if (wsa.wVersion != MAKEWORD(1, 1))
    {
        WSACleanup();
        return 0;
    }

    OleInitialize(nullptr);  // the home page hosts the WebBrowser control
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    // The installation folder from the module path, never from the command line.
    char dir[256];
    if (!ProgramDirFromModule(dir, sizeof(dir)) || !SetProgramDir(dir))
    {
        OleUninitialize();
        WSACleanup();
        return 0;
    }

    CDialog::SetDialogColors(RGB(255, 255, 255), RGB(0, 0, 0));
    CPageDialog::SetHeaderCommandHook(&RunHeaderCommand);
    SetRestartHook(&ScheduleRestart);
    {
        CMainDlg dialog;
        dialog.SetProgramDir(ProgramDir);
        dialog.SetPageNumber(PageNumberFromArguments(__argc, __argv));
        dialog.DoModal(nullptr);
    }  // the destructor does the housekeeping

    // Only now, with this window and its working files gone, may the new instance start.
    if (RestartScheduled())
        StartRestartedInstance();

    OleUninitialize();
    WSACleanup();
    return 0;
}
