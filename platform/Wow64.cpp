#include "platform/Wow64.h"

#include <windows.h>

namespace {

FARPROC Kernel32Entry(const char* name)
{
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    return kernel ? GetProcAddress(kernel, name) : nullptr;
}

bool AskWow64()
{
    using IsWow64Fn = BOOL(WINAPI*)(HANDLE, PBOOL);
    auto isWow64 = reinterpret_cast<IsWow64Fn>(reinterpret_cast<void*>(Kernel32Entry("IsWow64Process")));
    BOOL wow64 = FALSE;
    return isWow64 && isWow64(GetCurrentProcess(), &wow64) && wow64;
}

}  // namespace

bool RunsUnderWow64()
{
    // The answer never changes while the process runs.
    static const bool wow64 = AskWow64();
    return wow64;
}

bool IsWindows64()
{
    return sizeof(void*) == 8 || RunsUnderWow64();
}

std::string SystemWow64Folder()
{
    if (!IsWindows64())
        return std::string();
    using FolderFn = UINT(WINAPI*)(LPSTR, UINT);
    auto query = reinterpret_cast<FolderFn>(reinterpret_cast<void*>(Kernel32Entry("GetSystemWow64DirectoryA")));
    char path[MAX_PATH] = {};
    UINT length = query ? query(path, MAX_PATH) : 0;
    return length > 0 && length < MAX_PATH ? std::string(path) : std::string();
}
