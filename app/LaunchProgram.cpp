#include "app/LaunchProgram.h"

#include "app/AppTexts.h"
#include "platform/HandleOwner.h"
#include "platform/MessageBox.h"

#include <windows.h>

#include <cstring>
#include <vector>

void LaunchProgram(const char* commandLine)
{
    // CreateProcessA may write into the command line, so it gets a copy of its own.
    const char* text = commandLine ? commandLine : "";
    std::vector<char> line(text, text + std::strlen(text) + 1);
    STARTUPINFOA startup;
    std::memset(&startup, 0, sizeof(startup));
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process;
    std::memset(&process, 0, sizeof(process));
    if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    {
        // Not waited for: both handles go at once.
        CHandleOwner child(process.hProcess);
        CHandleOwner thread(process.hThread);
        return;
    }
    ShowMessageBox(nullptr, LaunchFailedText, LaunchFailedCaption, MB_OK | MB_ICONINFORMATION);
}
