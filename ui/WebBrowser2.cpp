#include "ui/WebBrowser2.h"

#include "ui/BrowserHost.h"
#include "ui/BstrFromAnsi.h"

namespace {
void ByRef(VARIANTARG& arg, VARIANT* target, VARIANT& empty)
{
    VariantInit(&arg);
    arg.vt = VT_VARIANT | VT_BYREF;
    arg.pvarVal = target ? target : &empty;
}
}

CWebBrowser2::CWebBrowser2()
{
    RegisterBrowserHostClass();
}

bool CWebBrowser2::Create(const char* windowName, DWORD style, const RECT& rect, HWND parent, int id)
{
    HWND hwnd = CreateWindowExA(0, BrowserHostClassName, windowName, style, rect.left, rect.top, rect.right - rect.left,
                                rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                GetModuleHandleA(nullptr), nullptr);
    return hwnd && SubclassWindow(hwnd);
}

bool CWebBrowser2::HasControl() const
{
    return BrowserHostIsLive(m_hWnd);
}

HRESULT CWebBrowser2::InvokeMethod(DISPID id, VARIANTARG* args, UINT count)
{
    IDispatch* dispatch = BrowserHostDispatch(m_hWnd);
    if (!dispatch)
        return E_NOINTERFACE;
    DISPPARAMS params = {args, nullptr, count, 0};
    HRESULT hr =
        dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    dispatch->Release();
    return hr;
}

HRESULT CWebBrowser2::Navigate(const char* url, VARIANT* flags, VARIANT* targetFrame, VARIANT* postData,
                               VARIANT* headers)
{
    VARIANT empty;
    VariantInit(&empty);
    VARIANTARG args[5];  // in reverse order
    VariantInit(&args[4]);
    args[4].vt = VT_BSTR;
    args[4].bstrVal = BstrFromAnsi(url);
    ByRef(args[3], flags, empty);
    ByRef(args[2], targetFrame, empty);
    ByRef(args[1], postData, empty);
    ByRef(args[0], headers, empty);
    HRESULT hr = InvokeMethod(NavigateId, args, 5);
    SysFreeString(args[4].bstrVal);
    return hr;
}

HRESULT CWebBrowser2::Navigate2(VARIANT* url, VARIANT* flags, VARIANT* targetFrame, VARIANT* postData, VARIANT* headers)
{
    VARIANT empty;
    VariantInit(&empty);
    VARIANTARG args[5];
    ByRef(args[4], url, empty);
    ByRef(args[3], flags, empty);
    ByRef(args[2], targetFrame, empty);
    ByRef(args[1], postData, empty);
    ByRef(args[0], headers, empty);
    return InvokeMethod(Navigate2Id, args, 5);
}
