#include "platform/ShellFolders.h"

#include <windows.h>
#include <shlobj.h>

std::string ShellFolderPath(int csidl)
{
    char path[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathA(nullptr, path, csidl, TRUE))
        return std::string();
    std::string result(path);
    if (!result.empty() && result.back() == '\\')
        result.pop_back();
    return result;
}

std::string InternetCacheFolder()
{
    return ShellFolderPath(CSIDL_INTERNET_CACHE);
}
