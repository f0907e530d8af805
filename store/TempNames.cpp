#include "store/TempNames.h"

#include "platform/Clock.h"
#include "platform/ShellFolders.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool PathTaken(const char* path)
{
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

std::string RandomDigits(int digits, DWORD tick)
{
    std::string text;
    for (int i = 1; i <= digits; ++i)
    {
        std::srand(static_cast<unsigned>(i) * tick * static_cast<unsigned>(digits));
        text += static_cast<char>('0' + std::rand() % 9);
    }
    return text;
}

}  // namespace

void MakeTimeTempName(char* out)
{
    char stamp[32];
    FormatLocalTime("%S%H%d%m%M", stamp, sizeof(stamp));
    std::string folder = InternetCacheFolder();
    std::snprintf(out, MAX_PATH, "%s\\%s.gdb", folder.c_str(), stamp);
    for (int n = 1; PathTaken(out) && n < 1000; ++n)
        std::snprintf(out, MAX_PATH, "%s\\%s_%d.gdb", folder.c_str(), stamp, n);
}

std::string MakeRandomTempName(int digits)
{
    std::string folder = InternetCacheFolder();
    DWORD tick = TickCountNow();
    std::string path;
    // Equal ticks give equal digits: step the seed until the name is free.
    for (DWORD step = 0; step < 1000; ++step)
    {
        path = folder + "\\" + RandomDigits(digits, tick + step) + ".gdb";
        if (!PathTaken(path.c_str()))
            break;
    }
    return path;
}
