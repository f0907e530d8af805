#pragma once

#include <string>

// While it lives, this thread's file calls reach the real System32 folder: a 32-bit
// program on 64-bit Windows is otherwise sent to SysWOW64 there. Elsewhere it does
// nothing. Libraries must not be loaded meanwhile (the 64-bit ones would be found), so
// Suspend turns redirection back on around such calls.
class CFsRedirectionOff
{
public:
    explicit CFsRedirectionOff(bool wanted);
    CFsRedirectionOff(const CFsRedirectionOff&) = delete;
    CFsRedirectionOff& operator=(const CFsRedirectionOff&) = delete;
    ~CFsRedirectionOff();

    void Suspend();
    void Resume();
    bool IsOff() const { return m_off; }

private:
    bool m_wanted;
    bool m_off = false;
    void* m_old = nullptr;
};

// The folder of the 32-bit system files ("C:\\Windows\\SysWOW64"); empty on 32-bit Windows.
std::string SystemWow64Folder();

// True when path lies in the System folder and this program must turn redirection off
// to reach it as named (a 32-bit program on 64-bit Windows).
bool NeedsRedirectionOff(const std::string& path);
