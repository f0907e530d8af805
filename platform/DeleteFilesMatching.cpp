#include "platform/DeleteFilesMatching.h"

#include <windows.h>

#include <string>

void DeleteFilesMatching(const char* folder, const char* pattern)
{
    if (!folder || !*folder)
        return;
    std::string search = std::string(folder) + "\\" + pattern;
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA(search.c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            DeleteFileA((std::string(folder) + "\\" + entry.cFileName).c_str());
    } while (FindNextFileA(find, &entry));
    FindClose(find);
}
