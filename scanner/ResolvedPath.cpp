#include "scanner/ResolvedPath.h"

#include "platform/Cp949Text.h"

#include <windows.h>

std::string FullPath(const std::string& path)
{
    char full[MAX_PATH];
    char* filePart = nullptr;
    DWORD len = GetFullPathNameA(path.c_str(), sizeof(full), full, &filePart);
    if (len == 0 || len >= sizeof(full))
        return std::string();
    return full;
}

std::string LongFullPath(const std::string& path)
{
    std::string full = FullPath(path);
    char longer[MAX_PATH];
    DWORD len = full.empty() ? 0 : GetLongPathNameA(full.c_str(), longer, sizeof(longer));
    if (len > 0 && len < sizeof(longer))
        full = longer;
    return full;
}

std::string ComparableFolder(const std::string& folder)
{
    std::string full = LongFullPath(folder);
    while (full.size() > 3 && full.back() == '\\')
        full.pop_back();
    return UpperCaseCp949(full);
}
