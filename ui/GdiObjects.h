#pragma once

#include <windows.h>

// Owners of GDI handles: each releases its handle the one way its kind needs, on
// every path out of the scope that made it.

// A pen, brush, font, bitmap or region, deleted on scope exit (or on Reset).
template <class Handle> class GdiObject
{
public:
    GdiObject() = default;
    explicit GdiObject(Handle handle) : m_handle(handle) {}
    ~GdiObject() { Reset(); }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    Handle Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }

    // Deletes the object held and takes handle instead.
    void Reset(Handle handle = nullptr)
    {
        if (m_handle && m_handle != handle)
            DeleteObject(m_handle);
        m_handle = handle;
    }
    // Gives the object up; the caller owns it.
    Handle Detach()
    {
        Handle taken = m_handle;
        m_handle = nullptr;
        return taken;
    }

private:
    Handle m_handle = nullptr;
};

using GdiBrush = GdiObject<HBRUSH>;
using GdiFont = GdiObject<HFONT>;
using GdiBitmap = GdiObject<HBITMAP>;
using GdiRegion = GdiObject<HRGN>;

// A memory device context compatible with like (null: the screen), deleted on scope exit.
struct CompatibleDc
{
    explicit CompatibleDc(HDC like) : dc(CreateCompatibleDC(like)) {}
    ~CompatibleDc();
    CompatibleDc(const CompatibleDc&) = delete;
    CompatibleDc& operator=(const CompatibleDc&) = delete;
    HDC dc;
};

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
