#include "ui/Picture.h"

#include "platform/MessageBox.h"
#include "ui/OlePicture.h"
#include "ui/Wnd.h"

const char CPicture::ErrorCaption[] = "CPicture Error";

namespace {
void Report(const char* text)
{
    ShowMessageBox(CWnd::MainWindow(), text, CPicture::ErrorCaption, MB_OK | MB_ICONERROR);
}
}

CPicture::~CPicture()
{
    Free();
}

void CPicture::Free()
{
    if (m_picture)
    {
        m_picture->Release();
        m_picture = nullptr;
    }
    m_height = 0;
    m_width = 0;
    m_dataSize = 0;
}

BOOL CPicture::LoadFromResource(int id, const char* type)
{
    Free();
    DWORD size = 0;
    ResourceFailure failure;
    const void* bytes = LockResourceBytes(nullptr, id, type, &size, &failure);
    switch (failure)
    {
    case ResourceFailure::NotFound:
        Report("FindResource() Failed\t");
        return FALSE;
    case ResourceFailure::NotLoaded:
        Report("LoadResource() Failed\t");
        return FALSE;
    case ResourceFailure::NotLocked:
    case ResourceFailure::Empty:
        Report("LockResource() Failed\t");
        return FALSE;
    case ResourceFailure::None:
        break;
    }
    if (!LoadFromBuffer(bytes, size))
        return FALSE;
    m_dataSize = static_cast<long>(size);
    return TRUE;
}

BOOL CPicture::LoadFromBuffer(const void* bytes, DWORD size)
{
    Free();
    IPicture* picture = nullptr;
    HRESULT hr = LoadOlePicture(bytes, size, &picture);
    if (hr == E_OUTOFMEMORY)
    {
        Report("Can not allocate enough memory\t");
        return FALSE;
    }
    if (hr == STG_E_INVALIDHANDLE)
        return FALSE;  // no stream: silent
    if (hr == E_NOINTERFACE)
    {
        Report("IPicture interface is not supported\t");
        return FALSE;
    }
    if (FAILED(hr))
        return FALSE;
    m_picture = picture;
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    m_picture->get_Width(&width);
    m_picture->get_Height(&height);
    m_width = HimetricToPixels(width, 96);
    m_height = HimetricToPixels(height, 96);
    return TRUE;
}

BOOL CPicture::Render(HDC dc, const RECT& rect)
{
    if (!m_picture)
        return FALSE;
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    m_picture->get_Width(&width);
    m_picture->get_Height(&height);
    HRESULT hr = m_picture->Render(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, 0, height,
                                   width, -height, &rect);
    if (FAILED(hr))
    {
        Report("Can not allocate enough memory\t");
        return FALSE;
    }
    return TRUE;
}
