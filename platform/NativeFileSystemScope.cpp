#include "platform/NativeFileSystemScope.h"

#include "platform/Wow64.h"

#include <windows.h>

namespace {

// Both calls exist from XP SP2 x64 on: looked up, never linked.
void* Kernel32Function(const char* name)
{
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    return kernel ? reinterpret_cast<void*>(GetProcAddress(kernel, name)) : nullptr;
}

}  // namespace

CNativeFileSystemScope::CNativeFileSystemScope(bool active)
{
    if (!active || !RunsUnderWow64())
        return;
    using DisableFn = BOOL(WINAPI*)(PVOID*);
    auto disable = reinterpret_cast<DisableFn>(Kernel32Function("Wow64DisableWow64FsRedirection"));
    m_disabled = disable && disable(&m_oldValue);
}

CNativeFileSystemScope::~CNativeFileSystemScope()
{
    if (!m_disabled)
        return;
    using RevertFn = BOOL(WINAPI*)(PVOID);
    auto revert = reinterpret_cast<RevertFn>(Kernel32Function("Wow64RevertWow64FsRedirection"));
    if (revert)
        revert(m_oldValue);
}
