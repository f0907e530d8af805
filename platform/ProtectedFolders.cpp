#include "platform/ProtectedFolders.h"

#include "platform/ShellFolders.h"
#include "platform/FsRedirection.h"
#include "platform/Wow64.h"

#include <windows.h>
#include <shlobj.h>

namespace {

std::string SystemFolder(UINT(WINAPI* query)(LPSTR, UINT))
{
    char path[MAX_PATH] = {};
    UINT length = query(path, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::string(path) : std::string();
}

std::string Environment(const char* name)
{
    char value[MAX_PATH] = {};
    DWORD length = GetEnvironmentVariableA(name, value, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::string(value) : std::string();
}

}  // namespace

std::vector<std::string> ProtectedFolders()
{
    std::vector<std::string> folders;
    folders.push_back(SystemFolder(GetWindowsDirectoryA));
    folders.push_back(SystemFolder(GetSystemDirectoryA));
    // The shell's answer and the environment's may differ; both are kept.
    folders.push_back(ShellFolderPath(CSIDL_PROGRAM_FILES));
    folders.push_back(Environment("ProgramFiles"));
    // 64-bit Windows: the twins of the other kind, and the 64-bit Program Files as a
    // 32-bit program names it.
    if (IsWindows64Bit())
    {
        folders.push_back(SystemWow64Folder());
        folders.push_back(ShellFolderPath(CSIDL_PROGRAM_FILESX86));
        folders.push_back(Environment("ProgramFiles(x86)"));
        folders.push_back(Environment("ProgramW6432"));
    }
    folders.push_back(ShellFolderPath(CSIDL_PROFILE));
    folders.push_back(Environment("USERPROFILE"));
    folders.push_back(ShellFolderPath(CSIDL_PERSONAL));
    folders.push_back(ShellFolderPath(CSIDL_DESKTOPDIRECTORY));
    folders.push_back(ShellFolderPath(CSIDL_COMMON_DESKTOPDIRECTORY));
    std::vector<std::string> known;
    for (std::string& folder : folders)
        if (!folder.empty())
            known.push_back(std::move(folder));
    return known;
}
