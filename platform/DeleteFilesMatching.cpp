#include "platform/DeleteFilesMatching.h"

#include "platform/FindFiles.h"

#include <windows.h>

#include <string>

void DeleteFilesMatching(const char* folder, const char* pattern)
{
    if (!folder || !*folder)
        return;
    for (const std::string& name : FileNamesIn(folder, pattern))
        DeleteFileA((std::string(folder) + "\\" + name).c_str());
}
