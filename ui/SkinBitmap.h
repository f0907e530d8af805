#pragma once

#include "ui/GdiObjects.h"

#include <windows.h>

// A screen-compatible bitmap rendered once from an image resource, scaled to the
// screen's logical resolution. Fails silently.
class CSkinBitmap
{
public:
    static const COLORREF NoFill = 0xFFFFFFFF;

    CSkinBitmap() = default;
    CSkinBitmap(const CSkinBitmap&) = delete;
    CSkinBitmap& operator=(const CSkinBitmap&) = delete;

    // module null: the executable. Fails when this object already holds a bitmap.
    BOOL LoadFromResource(int id, const char* type, HMODULE module, COLORREF fill);

    HBITMAP Handle() const { return m_bitmap.Get(); }
    HBITMAP Detach() { return m_bitmap.Release(); }
    SIZE Size() const;

private:
    CBitmapOwner m_bitmap;
};
