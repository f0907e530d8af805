#include "ui/Wnd.h"

#include "ui/WindowErrors.h"

#include <unordered_map>

namespace {
// One user-interface thread: a plain map from handle to object is enough.
std::unordered_map<HWND, CWnd*>& Objects()
{
    static std::unordered_map<HWND, CWnd*> objects;
    return objects;
}
}

namespace {
HWND g_mainWindow;
}

HWND CWnd::MainWindow()
{
    return g_mainWindow;
}

void CWnd::SetMainWindow(HWND hwnd)
{
    g_mainWindow = hwnd;
}

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    if (m_original)
        UnsubclassWindow();
    else
        Detach();
}

void CWnd::Attach(HWND hwnd)
{
    m_hWnd = hwnd;
    Objects()[hwnd] = this;
}

void CWnd::Detach()
{
    if (m_hWnd)
    {
        auto it = Objects().find(m_hWnd);
        if (it != Objects().end() && it->second == this)
            Objects().erase(it);
    }
    m_hWnd = nullptr;
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    auto it = Objects().find(hwnd);
    return it == Objects().end() ? nullptr : it->second;
}

bool CWnd::SubclassDlgItem(int id, HWND parent)
{
    HWND item = GetDlgItem(parent, id);
    return item && SubclassWindow(item);
}

bool CWnd::SubclassWindow(HWND hwnd)
{
    if (!hwnd || m_hWnd || FromHandle(hwnd))
        return false;
    Attach(hwnd);
    m_original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::SubclassProc)));
    return m_original != nullptr;
}

void CWnd::UnsubclassWindow()
{
    if (m_hWnd && m_original && IsWindow(m_hWnd))
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_original));
    m_original = nullptr;
    Detach();
}

LRESULT CALLBACK CWnd::SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    CWnd* self = FromHandle(hwnd);
    if (!self)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY)
    {
        WNDPROC original = self->m_original;
        LRESULT result = CallWindowProcA(original, hwnd, msg, wParam, lParam);
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        self->m_original = nullptr;
        self->Detach();
        return result;
    }
    try
    {
        return self->WindowProc(msg, wParam, lParam);
    }
    catch (...)
    {
        ReportWindowException(hwnd);
        return 0;
    }
}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return Default(msg, wParam, lParam);
}

LRESULT CWnd::Default(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (m_original)
        return CallWindowProcA(m_original, m_hWnd, msg, wParam, lParam);
    return DefWindowProcA(m_hWnd, msg, wParam, lParam);
}

bool CWnd::PreTranslateMessage(MSG*)
{
    return false;
}

void CWnd::Invalidate(bool erase) const
{
    if (m_hWnd)
        InvalidateRect(m_hWnd, nullptr, erase ? TRUE : FALSE);
}

int CWnd::GetDlgCtrlID() const
{
    return m_hWnd ? ::GetDlgCtrlID(m_hWnd) : 0;
}
