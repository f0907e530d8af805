#include "store/ReplacementLeftovers.h"

#include "store/ReplacementTempName.h"

#include <windows.h>

#include <string>

void DeleteReplacementLeftovers(const char* folder)
{
    if (!folder || !*folder)
        return;
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA((std::string(folder) + "\\*.tmp").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do
    {
        // The pattern also matches short names and other cases: the long name decides.
        if (!(entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
            IsReplacementTempName(entry.cFileName))
            DeleteFileA((std::string(folder) + "\\" + entry.cFileName).c_str());
    } while (FindNextFileA(find, &entry));
    FindClose(find);
}
