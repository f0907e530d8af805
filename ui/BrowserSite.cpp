#include "ui/BrowserSite.h"

#include <exdisp.h>

namespace {
// {8856F961-340A-11D0-A96B-00C04FD705A2}
const CLSID BrowserClsid = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};
}

CBrowserSite::CBrowserSite(HWND host) : m_host(host) {}

CBrowserSite::~CBrowserSite()
{
    Close();
}

bool CBrowserSite::Embed()
{
    if (m_object)
        return true;
    if (FAILED(CoCreateInstance(BrowserClsid, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                reinterpret_cast<void**>(&m_object))) ||
        !m_object)
    {
        m_object = nullptr;
        return false;
    }
    if (FAILED(m_object->SetClientSite(this)))
    {
        Close();
        return false;
    }
    RECT rect;
    GetClientRect(m_host, &rect);
    if (FAILED(m_object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, this, 0, m_host, &rect)))
    {
        Close();
        return false;
    }
    return true;
}

void CBrowserSite::Close()
{
    if (!m_object)
        return;
    IOleObject* object = m_object;
    m_object = nullptr;
    object->Close(OLECLOSE_NOSAVE);
    object->SetClientSite(nullptr);
    object->Release();
}

void CBrowserSite::Resize(int width, int height)
{
    if (!m_object)
        return;
    IOleInPlaceObject* inPlace = nullptr;
    if (SUCCEEDED(m_object->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace))) && inPlace)
    {
        RECT rect = {0, 0, width, height};
        inPlace->SetObjectRects(&rect, &rect);
        inPlace->Release();
    }
}

IDispatch* CBrowserSite::Dispatch()
{
    IDispatch* dispatch = nullptr;
    if (m_object && FAILED(m_object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch))))
        dispatch = nullptr;
    return dispatch;
}

STDMETHODIMP CBrowserSite::QueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IOleClientSite)
        *out = static_cast<IOleClientSite*>(this);
    else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite)
        *out = static_cast<IOleInPlaceSite*>(this);
    else if (iid == IID_IOleInPlaceUIWindow || iid == IID_IOleInPlaceFrame)
        *out = static_cast<IOleInPlaceFrame*>(this);
    else
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CBrowserSite::AddRef()
{
    return InterlockedIncrement(&m_refs);
}

STDMETHODIMP_(ULONG) CBrowserSite::Release()
{
    LONG refs = InterlockedDecrement(&m_refs);
    if (refs == 0)
        delete this;
    return refs;
}

STDMETHODIMP CBrowserSite::SaveObject()
{
    return E_NOTIMPL;
}
STDMETHODIMP CBrowserSite::GetMoniker(DWORD, DWORD, IMoniker** out)
{
    if (out)
        *out = nullptr;
    return E_NOTIMPL;
}
STDMETHODIMP CBrowserSite::GetContainer(IOleContainer** out)
{
    if (out)
        *out = nullptr;
    return E_NOINTERFACE;
}
STDMETHODIMP CBrowserSite::ShowObject()
{
    return S_OK;
}
STDMETHODIMP CBrowserSite::OnShowWindow(BOOL)
{
    return S_OK;
}
STDMETHODIMP CBrowserSite::RequestNewObjectLayout()
{
    return E_NOTIMPL;
}

STDMETHODIMP CBrowserSite::GetWindow(HWND* out)
{
    if (!out)
        return E_POINTER;
    *out = m_host;
    return S_OK;
}
STDMETHODIMP CBrowserSite::ContextSensitiveHelp(BOOL)
{
    return E_NOTIMPL;
}

STDMETHODIMP CBrowserSite::CanInPlaceActivate()
{
    return S_OK;
}
STDMETHODIMP CBrowserSite::OnInPlaceActivate()
{
    return S_OK;
}
STDMETHODIMP CBrowserSite::OnUIActivate()
{
    return S_OK;
}
STDMETHODIMP CBrowserSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc, LPRECT position,
                                            LPRECT clip, LPOLEINPLACEFRAMEINFO info)
{
    if (frame)
    {
        *frame = this;
        AddRef();
    }
    if (doc)
        *doc = nullptr;
    if (position)
        GetClientRect(m_host, position);
    if (clip)
        GetClientRect(m_host, clip);
    if (info)
    {
        info->fMDIApp = FALSE;
        info->hwndFrame = GetAncestor(m_host, GA_ROOT);
        info->haccel = nullptr;
        info->cAccelEntries = 0;
    }
    return S_OK;
}
STDMETHODIMP CBrowserSite::Scroll(SIZE)
{
    return E_NOTIMPL;
}
STDMETHODIMP CBrowserSite::OnUIDeactivate(BOOL)
{
    return S_OK;
}
STDMETHODIMP CBrowserSite::OnInPlaceDeactivate()
{
    return S_OK;
}
STDMETHODIMP CBrowserSite::DiscardUndoState()
{
    return E_NOTIMPL;
}
STDMETHODIMP CBrowserSite::DeactivateAndUndo()
{
    return E_NOTIMPL;
}
STDMETHODIMP CBrowserSite::OnPosRectChange(LPCRECT)
{
    return S_OK;
}

STDMETHODIMP CBrowserSite::GetBorder(LPRECT)
{
    return INPLACE_E_NOTOOLSPACE;
}
STDMETHODIMP CBrowserSite::RequestBorderSpace(LPCBORDERWIDTHS)
{
    return INPLACE_E_NOTOOLSPACE;
}
STDMETHODIMP CBrowserSite::SetBorderSpace(LPCBORDERWIDTHS)
{
    return S_OK;
}
STDMETHODIMP CBrowserSite::SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR)
{
    return S_OK;
}

STDMETHODIMP CBrowserSite::InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS)
{
    return E_NOTIMPL;
}
STDMETHODIMP CBrowserSite::SetMenu(HMENU, HOLEMENU, HWND)
{
    return S_OK;
}
STDMETHODIMP CBrowserSite::RemoveMenus(HMENU)
{
    return E_NOTIMPL;
}
STDMETHODIMP CBrowserSite::SetStatusText(LPCOLESTR)
{
    return S_OK;
}
STDMETHODIMP CBrowserSite::EnableModeless(BOOL)
{
    return S_OK;
}
STDMETHODIMP CBrowserSite::TranslateAccelerator(LPMSG, WORD)
{
    return S_FALSE;
}
