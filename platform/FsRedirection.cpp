#include "platform/FsRedirection.h"

#include "platform/Wow64.h"

#include <windows.h>

namespace {

using DisableFn = BOOL(WINAPI*)(PVOID*);
using RevertFn = BOOL(WINAPI*)(PVOID);

FARPROC Kernel32Entry(const char* name)
{
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    return kernel ? GetProcAddress(kernel, name) : nullptr;
}

// Folder texts compare with either separator and without regard to ASCII case.
bool SameSeparatorBlind(char a, char b)
{
    if (a == '/')
        a = '\\';
    if (b == '/')
        b = '\\';
    if (a >= 'a' && a <= 'z')
        a = static_cast<char>(a - 'a' + 'A');
    if (b >= 'a' && b <= 'z')
        b = static_cast<char>(b - 'a' + 'A');
    return a == b;
}

}  // namespace

CFsRedirectionOff::CFsRedirectionOff(bool wanted) : m_wanted(wanted && RunsUnderWow64())
{
    Resume();
}

CFsRedirectionOff::~CFsRedirectionOff()
{
    Suspend();
}

void CFsRedirectionOff::Resume()
{
    if (!m_wanted || m_off)
        return;
    static const auto disable =
        reinterpret_cast<DisableFn>(reinterpret_cast<void*>(Kernel32Entry("Wow64DisableWow64FsRedirection")));
    m_off = disable && disable(&m_old);
}

void CFsRedirectionOff::Suspend()
{
    if (!m_off)
        return;
    static const auto revert =
        reinterpret_cast<RevertFn>(reinterpret_cast<void*>(Kernel32Entry("Wow64RevertWow64FsRedirection")));
    if (revert)
        revert(m_old);
    m_off = false;
}

std::string SystemWow64Folder()
{
    if (!IsWindows64Bit())
        return std::string();
    using FolderFn = UINT(WINAPI*)(LPSTR, UINT);
    auto query = reinterpret_cast<FolderFn>(reinterpret_cast<void*>(Kernel32Entry("GetSystemWow64DirectoryA")));
    char path[MAX_PATH] = {};
    UINT length = query ? query(path, MAX_PATH) : 0;
    return length > 0 && length < MAX_PATH ? std::string(path) : std::string();
}

bool NeedsRedirectionOff(const std::string& path)
{
    if (!RunsUnderWow64())
        return false;
    char system[MAX_PATH] = {};
    UINT length = GetSystemDirectoryA(system, MAX_PATH);
    if (length == 0 || length >= MAX_PATH || path.size() < length)
        return false;
    for (UINT i = 0; i < length; ++i)
        if (!SameSeparatorBlind(path[i], system[i]))
            return false;
    return path.size() == length || path[length] == '/' || path[length] == '\\';
}
