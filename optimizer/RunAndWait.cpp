#include "optimizer/RunAndWait.h"

#include "platform/HandleOwner.h"
#include "platform/MessagePump.h"

#include <windows.h>

#include <vector>

int RunAndWait(const char* program, const char* arguments, DWORD* exitCode)
{
    std::string line = std::string(program) + " " + arguments;
    std::vector<char> commandLine(line.begin(), line.end());
    commandLine.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return 1;
    CHandleOwner child(process.hProcess);
    CHandleOwner thread(process.hThread);
    WaitPumping(process.hProcess);  // the caller's windows keep painting
    if (exitCode && !GetExitCodeProcess(process.hProcess, exitCode))
        *exitCode = 0;
    return 0;
}

std::string RegeditPath()
{
    char windows[MAX_PATH] = {};
    UINT length = GetWindowsDirectoryA(windows, sizeof(windows));
    if (length == 0 || length >= sizeof(windows))
        return std::string();
    std::string path(windows);
    if (!path.empty() && path.back() == '\\')
        path.pop_back();
    return path + "\\regedit.exe";
}

std::string RegeditCommand()
{
    return "\"" + RegeditPath() + "\"";
}
