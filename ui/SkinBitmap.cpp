#include "ui/SkinBitmap.h"

#include "ui/OlePicture.h"

#include <vector>

SIZE CSkinBitmap::Size() const
{
    SIZE size = {0, 0};
    BITMAP info;
    if (m_bitmap && GetObjectA(m_bitmap.Get(), sizeof(info), &info))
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
            CBrushOwner brush(CreateSolidBrush(fill));
            FillRect(memory.dc, &all, brush.Get());
        }
        HRESULT hr = picture->Render(memory.dc, 0, 0, width, height, 0, hmHeight, hmWidth, -hmHeight, &all);
        if (SUCCEEDED(hr))
        {
            m_bitmap.Reset(memory.DetachBitmap());
            done = TRUE;
        }
    }
    picture->Release();
    return done;
}
