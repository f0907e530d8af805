#include "ui/SkinButton.h"

#include <commctrl.h>

CSkinButton::~CSkinButton()
{
    if (m_toolTip && IsWindow(m_toolTip))
        DestroyWindow(m_toolTip);
}

void CSkinButton::SetSkin(int stripId, const char* type, COLORREF key)
{
    m_strip.LoadStrip(stripId, type);
    m_key = key;
    SetRect(&m_image, 0, 0, m_strip.FrameWidth(), m_strip.StripHeight());
    if (!m_hWnd)
        return;
    RECT rect;
    GetWindowRect(m_hWnd, &rect);
    POINT corner = {rect.left, rect.top};
    ScreenToClient(GetParent(m_hWnd), &corner);
    MoveWindow(m_hWnd, corner.x, corner.y, m_strip.FrameWidth(), m_strip.StripHeight(), TRUE);
}

void CSkinButton::SetSelected(bool selected)
{
    m_selected = selected ? 1 : 0;
    Invalidate(true);
}

void CSkinButton::SetToolTipText(const char* text)
{
    if (!m_hWnd || m_toolTip)
        return;
    m_toolTip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!m_toolTip)
        return;
    SendMessageA(m_toolTip, TTM_ACTIVATE, TRUE, 0);
    TOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = m_hWnd;
    tool.uId = reinterpret_cast<UINT_PTR>(m_hWnd);
    tool.lpszText = const_cast<char*>(text);
    SendMessageA(m_toolTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

int CSkinButton::FrameFor(UINT itemState) const
{
    if (m_selected)
        return 3;
    if (itemState & ODS_SELECTED)
        return 2;
    if (m_hover)
        return 1;
    return 0;
}

void CSkinButton::DrawItem(DRAWITEMSTRUCT* item)
{
    m_strip.DrawFrame(item->hDC, FrameFor(item->itemState), 0, 0, m_key);
}

bool CSkinButton::PreTranslateMessage(MSG* msg)
{
    if (m_toolTip)
        SendMessageA(m_toolTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg));
    return false;
}

LRESULT CSkinButton::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_MOUSEMOVE:
        if (!m_tracking)
        {
            TRACKMOUSEEVENT track = {};
            track.cbSize = sizeof(track);
            track.dwFlags = TME_HOVER | TME_LEAVE;
            track.hwndTrack = m_hWnd;
            track.dwHoverTime = 1;
            m_tracking = _TrackMouseEvent(&track) != FALSE;
        }
        break;
    case WM_MOUSEHOVER:
        m_hover = 1;
        Invalidate(true);
        return 0;
    case WM_MOUSELEAVE:
        m_tracking = false;
        m_hover = 0;
        Invalidate(true);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:  // a double click would otherwise click a selected tab
        if (m_selected)
            return 0;
        break;
    case WM_ERASEBKGND:
        return TRUE;
    default:
        break;
    }
    return Default(msg, wParam, lParam);
}
