#include "platform/ProtectedFolders.h"

#include "platform/ShellFolders.h"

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
