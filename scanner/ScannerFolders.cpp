#include "scanner/ScannerFolders.h"

namespace {

char Folded(char c)
{
    if (c == '\\')
        return '/';
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The length of folder when path is folder or lies below it, else 0.
size_t WithinLength(const std::string& path, const std::string& folder)
{
    size_t length = folder.size();
    while (length > 0 && Folded(folder[length - 1]) == '/')
        --length;
    if (length == 0 || path.size() < length)
        return 0;
    for (size_t i = 0; i < length; ++i)
        if (Folded(path[i]) != Folded(folder[i]))
            return 0;
    return path.size() == length || Folded(path[length]) == '/' ? length : 0;
}

}  // namespace

std::string RegistryPrefix(const ScannerFolders& folders, const std::string& code)
{
    if (code == "1" || code == "4")
        return folders.windows + "/";
    if (code == "2")
        return folders.home + "/";
    if (code == "3")
        return folders.startup + "/";
    return std::string();
}

const std::string& FileBaseFolder(const ScannerFolders& folders, const std::string& code)
{
    if (code == "1" || code == "4")
        return folders.windows;
    if (code == "2")
        return folders.home;
    if (code == "3")
        return folders.startup;
    if (code == "5")
        return folders.desktop;
    if (code == "6")
        return folders.system;
    return folders.systemDrive;
}

bool HasProtectionCheck(const std::string& code)
{
    return code == "1" || code == "4" || code == "6";
}

std::string OtherViewPath(const ScannerFolders& folders, const std::string& path)
{
    const std::string* pairs[][2] = {{&folders.system, &folders.systemWow64},
                                     {&folders.programFiles, &folders.programFilesX86}};
    for (auto& pair : pairs)
    {
        if (pair[0]->empty() || pair[1]->empty())
            continue;
        for (int side = 0; side < 2; ++side)
        {
            size_t length = WithinLength(path, *pair[side]);
            if (length == 0)
                continue;
            std::string twin = *pair[1 - side];
            while (!twin.empty() && Folded(twin.back()) == '/')
                twin.pop_back();
            return twin + path.substr(length);
        }
    }
    return std::string();
}
