#include "ui/SkinBitmap.h"

#include "ui/GdiObjects.h"
#include "ui/OlePicture.h"

#include <vector>

CSkinBitmap::~CSkinBitmap()
{
    if (m_bitmap)
        DeleteObject(m_bitmap);
}

HBITMAP CSkinBitmap::Detach()
{
    HBITMAP taken = m_bitmap;
    m_bitmap = nullptr;
    return taken;
}

SIZE CSkinBitmap::Size() const
{
    SIZE size = {0, 0};
    BITMAP info;
    if (m_bitmap && GetObjectA(m_bitmap, sizeof(info), &info))
    {
        size.cx = info.bmWidth;
        size.cy = info.bmHeight;
    }
    return size;
}

BOOL CSkinBitmap::LoadFromResource(int id, const char* type, HMODULE module, COLORREF fill)
{
    if (m_bitmap)
        return FALSE;
    DWORD size = 0;
    ResourceFailure failure;
    const void* bytes = LockResourceBytes(module, id, type, &size, &failure);
    if (!bytes || static_cast<LONG>(size) <= 0)
        return FALSE;
    std::vector<unsigned char> copy(static_cast<const unsigned char*>(bytes),
                                    static_cast<const unsigned char*>(bytes) + size);
    IPicture* picture = nullptr;
    if (FAILED(LoadOlePicture(copy.data(), size, &picture)))
        return FALSE;

    ScreenDc screen;
    OLE_XSIZE_HIMETRIC hmWidth = 0;
    OLE_YSIZE_HIMETRIC hmHeight = 0;
    picture->get_Width(&hmWidth);
    picture->get_Height(&hmHeight);
    int width = HimetricToPixels(hmWidth, GetDeviceCaps(screen.dc, LOGPIXELSX));
    int height = HimetricToPixels(hmHeight, GetDeviceCaps(screen.dc, LOGPIXELSY));

    MemoryDc memory(screen.dc, width, height);
    BOOL done = FALSE;
    if (memory.dc && memory.bitmap)
    {
        RECT all = {0, 0, width, height};
        if (fill != NoFill)
        {
            HBRUSH brush = CreateSolidBrush(fill);
            FillRect(memory.dc, &all, brush);
            DeleteObject(brush);
        }
        HRESULT hr = picture->Render(memory.dc, 0, 0, width, height, 0, hmHeight, hmWidth, -hmHeight, &all);
        if (SUCCEEDED(hr))
        {
            m_bitmap = memory.DetachBitmap();
            done = TRUE;
        }
    }
    picture->Release();
    return done;
}
