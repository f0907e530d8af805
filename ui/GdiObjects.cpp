#include "ui/GdiObjects.h"

WindowDc::~WindowDc()
{
    if (dc)
        ReleaseDC(window, dc);
}

SelectedObject::~SelectedObject()
{
    if (previous)
        SelectObject(dc, previous);
}

MemoryDc::MemoryDc(HDC like, int width, int height, Kind kind)
{
    HDC screen = like ? nullptr : GetDC(nullptr);
    HDC reference = like ? like : screen;
    dc = CreateCompatibleDC(reference);
    if (kind == Monochrome)
    {
        bitmap = CreateBitmap(width, height, 1, 1, nullptr);
    }
    else if (kind == Rgb24)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap = CreateDIBSection(reference, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    }
    else
    {
        bitmap = CreateCompatibleBitmap(reference, width, height);
    }
    if (dc && bitmap)
        previous = SelectObject(dc, bitmap);
    if (screen)
        ReleaseDC(nullptr, screen);
}

MemoryDc::~MemoryDc()
{
    if (dc && previous)
        SelectObject(dc, previous);
    if (bitmap)
        DeleteObject(bitmap);
    if (dc)
        DeleteDC(dc);
}

HBITMAP MemoryDc::DetachBitmap()
{
    if (dc && previous)
    {
        SelectObject(dc, previous);
        previous = nullptr;
    }
    HBITMAP taken = bitmap;
    bitmap = nullptr;
    return taken;
}
