/*
 * Answers whether the process is 32-bit on 64-bit Windows: a 64-bit build answers from pointer
 * size alone, and a 32-bit one asks IsWow64Process once and caches the answer.
 */
#include "platform/Wow64.h"

#include <windows.h>

namespace {

bool AskWow64()
{
    using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    auto isWow64 =
        kernel ? reinterpret_cast<IsWow64ProcessFn>(reinterpret_cast<void*>(GetProcAddress(kernel, "IsWow64Process")))
               : nullptr;
    BOOL wow64 = FALSE;
    // A missing function, a failed call or a FALSE answer all give false.
    return isWow64 && isWow64(GetCurrentProcess(), &wow64) && wow64;
}

}  // namespace

bool RunsUnderWow64()
{
    if (sizeof(void*) == 8)
        return false;
    static const bool wow64 = AskWow64();
    return wow64;
}

bool IsWindows64Bit()
{
    return sizeof(void*) == 8 || RunsUnderWow64();
}
