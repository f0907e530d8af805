#pragma once

#include "platform/Owner.h"

#include <windows.h>

// Owners of GDI handles, on the platform's owner template where a handle alone says how
// to release it: each releases its handle the one way its kind needs, on every path out
// of the scope that made it.

// A pen, brush, font, bitmap or region, deleted with DeleteObject.
template <class Handle> struct SGdiObjectTraits
{
    using Type = Handle;
    static Handle Empty() { return nullptr; }
    static bool IsValid(Handle object) { return object != nullptr; }
    static void Close(Handle object) { ::DeleteObject(object); }
};

using CBrushOwner = TOwner<SGdiObjectTraits<HBRUSH>>;
using CFontOwner = TOwner<SGdiObjectTraits<HFONT>>;
using CBitmapOwner = TOwner<SGdiObjectTraits<HBITMAP>>;
using CRegionOwner = TOwner<SGdiObjectTraits<HRGN>>;

// A memory device context (CreateCompatibleDC), deleted with DeleteDC.
struct SMemoryDcTraits
{
    using Type = HDC;
    static HDC Empty() { return nullptr; }
    static bool IsValid(HDC dc) { return dc != nullptr; }
    static void Close(HDC dc) { ::DeleteDC(dc); }
};

using CMemoryDcOwner = TOwner<SMemoryDcTraits>;

// The device context of a window's client area (null: the screen), released on scope exit.
struct WindowDc
{
    explicit WindowDc(HWND window) : window(window), dc(GetDC(window)) {}
    ~WindowDc();
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HWND window;
    HDC dc;
};

// The screen's device context, released on scope exit.
struct ScreenDc : WindowDc
{
    ScreenDc() : WindowDc(nullptr) {}
};

// An object selected into a device context, the previous one selected back on scope
// exit. A null object selects nothing.
struct SelectedObject
{
    SelectedObject(HDC dc, HGDIOBJ object) : dc(dc), previous(object ? SelectObject(dc, object) : nullptr) {}
    ~SelectedObject();
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    HDC dc;
    HGDIOBJ previous;
};

// A memory device context with a bitmap selected into it, both deleted on scope exit.
struct MemoryDc
{
    enum Kind
    {
        Compatible,
        Monochrome,
        Rgb24
    };
    // A bitmap compatible with like (null: the screen), a monochrome one, or a
    // 24-bit DIB section.
    MemoryDc(HDC like, int width, int height, Kind kind = Compatible);
    ~MemoryDc();
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;

    // Gives up the bitmap (deselected); the caller owns it.
    HBITMAP DetachBitmap();

    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
};
