#include "app/ProgramRestart.h"

#include "app/LaunchProgram.h"
#include "platform/ProgramDir.h"
#include "platform/SiblingPrograms.h"
#include "ui/Wnd.h"

namespace {
bool g_restartScheduled;
}

void ScheduleRestart()
{
    g_restartScheduled = true;
    if (HWND main = CWnd::MainWindow())
        PostMessageA(main, WM_CLOSE, 0, 0);
}

bool RestartScheduled()
{
    return g_restartScheduled;
}

void StartRestartedInstance()
{
    LaunchProgram(RestartCommandLine(ProgramDir).c_str());
}
