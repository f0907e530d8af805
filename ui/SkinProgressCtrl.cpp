#include "ui/SkinProgressCtrl.h"

#include "ui/GdiObjects.h"
#include "ui/ProgressBands.h"

#include <commctrl.h>

namespace {
void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour)
{
    RECT rect = {left, top, right, bottom};
    CBrushOwner brush(CreateSolidBrush(colour));
    FillRect(dc, &rect, brush.Get());
}
}

CSkinProgressCtrl::CSkinProgressCtrl() : m_bkColor(GetSysColor(COLOR_BTNFACE)) {}

void CSkinProgressCtrl::SetRange(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
    m_position = lower;
    if (m_hWnd)
        SendMessageA(m_hWnd, PBM_SETRANGE, 0, MAKELPARAM(lower, upper));
}

void CSkinProgressCtrl::SetPos(int position)
{
    m_position = position;
    if (m_hWnd)
        SendMessageA(m_hWnd, PBM_SETPOS, position, 0);
}

void CSkinProgressCtrl::Paint(HDC dc, const RECT& client, const RECT& clip)
{
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    ProgressBandLayout layout = LayoutProgressBands(m_lower, m_upper, m_position, width,
                                                    BandColourFromRef(m_startColor), BandColourFromRef(m_endColor));
    if (layout.plain)
    {
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
        return;
    }

    bool printer = GetDeviceCaps(dc, TECHNOLOGY) == DT_RASPRINTER;
    int offX = clip.left, offY = clip.top;
    int clipW = clip.right - clip.left, clipH = clip.bottom - clip.top;
    MemoryDc memory(dc, printer ? 1 : clipW, printer ? 1 : clipH);
    HDC target = printer ? dc : memory.dc;
    if (!printer)
        SetViewportOrgEx(target, -offX, -offY, nullptr);

    for (const ProgressBand& band : layout.bands)
        Fill(target, band.left, 0, band.right, height + 1, RGB(band.colour.red, band.colour.green, band.colour.blue));
    if (layout.backgroundLeft >= 0)
        Fill(target, layout.backgroundLeft, 0, width, height, m_bkColor);

    if (!printer)
    {
        SetViewportOrgEx(target, 0, 0, nullptr);
        BitBlt(dc, offX, offY, clipW, clipH, target, 0, 0, SRCCOPY);
    }
    if (m_showPercent)
    {
        std::string text = ProgressPercentText(m_position, m_upper);
        HFONT font = reinterpret_cast<HFONT>(SendMessageA(GetParent(m_hWnd), WM_GETFONT, 0, 0));
        SelectedObject selected(dc, font);
        SetTextColor(dc, m_textColor);
        SetBkMode(dc, TRANSPARENT);
        RECT rect = client;
        DrawTextA(dc, text.c_str(), -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

void CSkinProgressCtrl::PaintTo(HDC dc)
{
    RECT client;
    GetClientRect(m_hWnd, &client);
    Paint(dc, client, client);
}

LRESULT CSkinProgressCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(m_hWnd, &ps);
        RECT client;
        GetClientRect(m_hWnd, &client);
        RECT clip;
        if (GetClipBox(dc, &clip) == NULLREGION || IsRectEmpty(&clip))
            clip = client;
        Paint(dc, client, clip);
        EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return TRUE;
    default:
        return Default(msg, wParam, lParam);
    }
}
