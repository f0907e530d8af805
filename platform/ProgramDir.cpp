#include "platform/ProgramDir.h"

#include <windows.h>

#include <cstring>

char ProgramDir[256];

bool SetProgramDir(const char* dir)
{
    size_t len = std::strlen(dir);
    if (len > 0 && (dir[len - 1] == '\\' || dir[len - 1] == '/'))
        --len;
    if (len >= sizeof(ProgramDir))
        return false;
    std::memset(ProgramDir, 0, sizeof(ProgramDir));
    std::memcpy(ProgramDir, dir, len);
    return true;
}

bool ProgramDirFromModule(char* out, unsigned size)
{
    char path[MAX_PATH];
    DWORD len = GetModuleFileNameA(nullptr, path, sizeof(path));
    if (len == 0 || len >= sizeof(path))
        return false;
    char* slash = std::strrchr(path, '\\');
    if (!slash)
        return false;
    *slash = '\0';
    if (std::strlen(path) >= size)
        return false;
    std::strcpy(out, path);
    return true;
}
