#pragma once

#include <windows.h>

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

// The screen's device context, released on scope exit.
struct ScreenDc
{
    ScreenDc() : dc(GetDC(nullptr)) {}
    ~ScreenDc() { ReleaseDC(nullptr, dc); }
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
    HDC dc;
};
