#pragma once

#include "tests/kit/BoxRecorder.h"

#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A visible top-level window to put controls and pages on, with OLE set up.
class UiTest : public testing::Test
{
protected:
    void SetUp() override
    {
        OleInitialize(nullptr);
        host = CreateWindowExA(0, "STATIC", "kwz ui test", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 720, 520,
                               nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(host, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(host);
        OleUninitialize();
    }

    HWND Child(const char* cls, const char* text, DWORD style, int x, int y, int w, int h, int id)
    {
        return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, host,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    }

    // Handles what is queued for this thread.
    static void Pump()
    {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }

    HWND host = nullptr;
};
