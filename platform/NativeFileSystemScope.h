#pragma once

// While alive, the file calls of this thread in a 32-bit program on 64-bit Windows see
// the real System32 folder instead of SysWOW64 (Wow64DisableWow64FsRedirection, looked
// up at run time). Does nothing in a 64-bit program, on 32-bit Windows, or when active
// is false. Keep it short-lived: libraries loaded meanwhile come from the real folder too.
class CNativeFileSystemScope
{
public:
    explicit CNativeFileSystemScope(bool active = true);
    ~CNativeFileSystemScope();
    CNativeFileSystemScope(const CNativeFileSystemScope&) = delete;
    CNativeFileSystemScope& operator=(const CNativeFileSystemScope&) = delete;

    // True when redirection is off for this thread now.
    bool Active() const { return m_disabled; }

private:
    void* m_oldValue = nullptr;
    bool m_disabled = false;
};
