// kwzcli close-main: closes a running main window the way its close button does, so
// its housekeeping runs (used by `kwz run` on a private display).
#include "platform/Clock.h"
#include "res/MainDlgIds.h"
#include "ui/WindowTitle.h"
#include "tools/kwzcli/CliCommand.h"

#include <windows.h>

namespace {

const DWORD WaitMilliseconds = 15000;

int RunCloseMain(const std::vector<std::string>& args)
{
    if (!args.empty())
        return CliUsageError(*CCliCommand::Find("close-main"), "takes no arguments");
    HWND window = FindWindowA(nullptr, MainWindowTitle);
    if (!window)
    {
        CliPrintLine("no main window is open");
        return 1;
    }
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_MAIN_CLOSE, BN_CLICKED), 0);
    DWORD start = TickCountNow();
    while (IsWindow(window))
    {
        if (TickCountNow() - start > WaitMilliseconds)
        {
            CliPrintLine("the main window did not close");
            return 1;
        }
        Sleep(100);
    }
    return 0;
}

const CCliCommand g_closeMain("close-main",
                              {"", "close the running main window as its close button does", "",
                               "the window's exit housekeeping runs: it deletes the files in <DIR>\\temp,\n"
                               "the *.new files in <DIR>\\db and the *.gdb working copies in the Internet cache"},
                              RunCloseMain);

}  // namespace
