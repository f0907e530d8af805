#pragma once

#include <windows.h>

// Keeps a window's top-level window disabled for the scope, as a modal dialog keeps its
// owner, and enables and activates it again at the end. A window already disabled is left
// to whoever disabled it. Held across a run of dialogs and work, it closes the gaps in which
// each of them would enable the window again in between.
class CDisabledTopWindow
{
public:
    explicit CDisabledTopWindow(HWND window)
        : m_root(window ? GetAncestor(window, GA_ROOT) : nullptr), m_reenable(m_root && IsWindowEnabled(m_root))
    {
        if (m_reenable)
            EnableWindow(m_root, FALSE);
    }
    ~CDisabledTopWindow()
    {
        if (m_reenable)
        {
            EnableWindow(m_root, TRUE);
            SetActiveWindow(m_root);
        }
    }
    CDisabledTopWindow(const CDisabledTopWindow&) = delete;
    CDisabledTopWindow& operator=(const CDisabledTopWindow&) = delete;

private:
    HWND m_root;
    bool m_reenable;
};
