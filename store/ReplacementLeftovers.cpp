#include "store/ReplacementLeftovers.h"

#include "store/ReplacementTempName.h"

#include "platform/FindFiles.h"

#include <windows.h>

#include <string>

void DeleteReplacementLeftovers(const char* folder)
{
    if (!folder || !*folder)
        return;
    ForEachFile(folder, "*.tmp", [folder](const WIN32_FIND_DATAA& entry) {
        // The pattern also matches short names and other cases: the long name decides.
        if (!(entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
            IsReplacementTempName(entry.cFileName))
            DeleteFileA((std::string(folder) + "\\" + entry.cFileName).c_str());
        return true;
    });
}
