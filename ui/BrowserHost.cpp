#include "ui/BrowserHost.h"

#include "ui/BrowserSite.h"
#include "ui/GdiObjects.h"

namespace {
UINT DispatchMessageId()
{
    static UINT id = RegisterWindowMessageA("KwzBrowserHostDispatch");
    return id;
}

CBrowserSite* SiteOf(HWND hwnd)
{
    return reinterpret_cast<CBrowserSite*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

void PaintNotice(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(GetParent(hwnd), WM_GETFONT, 0, 0));
    {
        SelectedObject selected(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0x5d, 0x7a, 0x96));
        DrawTextA(dc, BrowserUnavailableText, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_CREATE: {
        auto* site = new CBrowserSite(hwnd);
        if (site->Embed())
            SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(site));
        else
            site->Release();
        return 0;
    }
    case WM_SIZE:
        if (CBrowserSite* site = SiteOf(hwnd))
            site->Resize(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_PAINT:
        if (!SiteOf(hwnd))
        {
            PaintNotice(hwnd);
            return 0;
        }
        break;
    case WM_DESTROY:
        if (CBrowserSite* site = SiteOf(hwnd))
        {
            SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
            site->Close();
            site->Release();
        }
        return 0;
    default:
        if (msg == DispatchMessageId())
        {
            CBrowserSite* site = SiteOf(hwnd);
            return reinterpret_cast<LRESULT>(site ? site->Dispatch() : nullptr);
        }
        break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}
}

bool RegisterBrowserHostClass()
{
    WNDCLASSA existing;
    HINSTANCE module = GetModuleHandleA(nullptr);
    if (GetClassInfoA(module, BrowserHostClassName, &existing))
        return true;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = &HostProc;
    wc.hInstance = module;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = BrowserHostClassName;
    return RegisterClassA(&wc) != 0;
}

IDispatch* BrowserHostDispatch(HWND host)
{
    if (!host)
        return nullptr;
    return reinterpret_cast<IDispatch*>(SendMessageA(host, DispatchMessageId(), 0, 0));
}

bool BrowserHostIsLive(HWND host)
{
    return host && SiteOf(host) != nullptr;
}
