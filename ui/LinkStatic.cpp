#include "ui/LinkStatic.h"

#include <shellapi.h>

#include <vector>

namespace {
const UINT_PTR FlashTimer = 1;
}

CLinkStatic::CLinkStatic()
    : m_textColor(GetSysColor(COLOR_WINDOWTEXT)), m_faceBrush(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)))
{
}

CLinkStatic::~CLinkStatic()
{
    if (m_timer && m_hWnd)
        KillTimer(m_hWnd, FlashTimer);
}

bool CLinkStatic::SubclassDlgItem(int id, HWND parent)
{
    if (!CWnd::SubclassDlgItem(id, parent))
        return false;
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
    if (!font)
        font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    GetObjectA(font, sizeof(m_logFont), &m_logFont);
    RecreateFont();
    return true;
}

void CLinkStatic::RecreateFont()
{
    m_font.Reset(CreateFontIndirectA(&m_logFont));
}

std::string CLinkStatic::WindowText() const
{
    int len = m_hWnd ? GetWindowTextLengthA(m_hWnd) : 0;
    std::vector<char> buffer(len + 1);
    if (m_hWnd)
        GetWindowTextA(m_hWnd, buffer.data(), len + 1);
    return buffer.data();
}

// The label at once, then whatever lies under it in the parent.
void CLinkStatic::Redraw()
{
    if (!m_hWnd)
        return;
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    HWND parent = GetParent(m_hWnd);
    if (!parent)
        return;
    RECT rect;
    GetWindowRect(m_hWnd, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    InvalidateRect(parent, &rect, TRUE);
    UpdateWindow(parent);
}

void CLinkStatic::SetBkColor(COLORREF colour)
{
    m_bkBrush.Reset(CreateSolidBrush(colour));
    m_bkColor = colour;
    Redraw();
}

void CLinkStatic::SetTextColor(COLORREF colour)
{
    m_textColor = colour;
    Redraw();
}

void CLinkStatic::SetText(const char* text)
{
    if (m_hWnd)
        SetWindowTextA(m_hWnd, text);
    Redraw();
}

void CLinkStatic::SetFontBold(bool bold)
{
    m_logFont.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    RecreateFont();
    Redraw();
}

void CLinkStatic::SetFontUnderline(bool underline)
{
    m_logFont.lfUnderline = underline ? 1 : 0;
    RecreateFont();
    Redraw();
}

void CLinkStatic::SetFontSize(int points)
{
    // A point font of points x 10 tenths on the screen, as the framework builds one.
    LOGFONTA point = m_logFont;
    ScreenDc screen;
    point.lfHeight = -MulDiv(points * 10, GetDeviceCaps(screen.dc, LOGPIXELSY), 720);
    point.lfWidth = 0;
    LOGFONTA result = {};
    {
        CFontOwner made(CreateFontIndirectA(&point));
        if (made && GetObjectA(made.Get(), sizeof(result), &result))
        {
            m_logFont.lfHeight = result.lfHeight;
            m_logFont.lfWidth = result.lfWidth;
        }
    }
    RecreateFont();
    Redraw();
}

void CLinkStatic::SetFlashText(bool flash)
{
    if (m_timer && m_hWnd)
    {
        KillTimer(m_hWnd, FlashTimer);
        m_timer = false;
    }
    m_flashing = flash;
    if (flash)
    {
        m_flashPhase = 0;
        if (m_hWnd)
            m_timer = SetTimer(m_hWnd, FlashTimer, 500, nullptr) != 0;
    }
    Redraw();
}

void CLinkStatic::SetLink(bool link)
{
    m_link = link;
    if (m_hWnd)
    {
        LONG style = GetWindowLongA(m_hWnd, GWL_STYLE);
        SetWindowLongA(m_hWnd, GWL_STYLE, link ? (style | SS_NOTIFY) : (style & ~SS_NOTIFY));
    }
    Redraw();
}

void CLinkStatic::SetLinkUrl(const char* url)
{
    m_url = url ? url : "";
    Redraw();
}

UINT CLinkStatic::TextFormat(DWORD style, const std::string& text)
{
    if (style & SS_CENTERIMAGE)
        return text.find("\r\n") != std::string::npos ? DT_CENTER : (DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    UINT format;
    switch (style & SS_TYPEMASK)
    {
    case SS_CENTER:
        format = DT_CENTER | DT_WORDBREAK;
        break;
    case SS_RIGHT:
        format = DT_RIGHT | DT_WORDBREAK;
        break;
    case SS_LEFTNOWORDWRAP:
        format = DT_LEFT;
        break;
    default:
        format = DT_WORDBREAK;
        break;
    }
    if (text.find('\t') != std::string::npos)
        format |= DT_EXPANDTABS;
    return format;
}

void CLinkStatic::PaintTo(HDC dc)
{
    RECT client;
    GetClientRect(m_hWnd, &client);
    std::string text = WindowText();
    MemoryDc memory(dc, client.right, client.bottom);
    SetBkMode(memory.dc, TRANSPARENT);
    COLORREF colour = m_textColor;
    if (m_flashing && m_flashPhase == 0)
        colour = m_bkBrush ? m_bkColor : RGB(0, 0, 0);
    ::SetTextColor(memory.dc, colour);
    {
        SelectedObject font(memory.dc, m_font.Get());
        FillRect(memory.dc, &client, m_bkBrush ? m_bkBrush.Get() : m_faceBrush.Get());
        DWORD style = static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE));
        RECT rect = client;
        DrawTextA(memory.dc, text.c_str(), -1, &rect, TextFormat(style, text));
    }
    BitBlt(dc, 0, 0, client.right, client.bottom, memory.dc, 0, 0, SRCCOPY);
}

LRESULT CLinkStatic::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(m_hWnd, &ps);
        PaintTo(dc);
        EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return TRUE;
    case WM_LBUTTONDOWN:
        if (m_link)
        {
            std::string target = m_url.empty() ? WindowText() : m_url;
            ShellExecuteA(GetParent(m_hWnd), "open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        }
        break;
    case WM_TIMER:
        if (wParam == FlashTimer)
        {
            m_flashPhase ^= 1;
            Redraw();
            return 0;
        }
        break;
    case WM_SYSCOLORCHANGE:
        m_faceBrush.Reset(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
        Redraw();
        break;
    default:
        break;
    }
    return Default(msg, wParam, lParam);
}
