#pragma once

#include <windows.h>

// A global memory block, freed on scope exit unless handed on (a stream that takes
// the block frees it itself).
class GlobalMemory
{
public:
    GlobalMemory(UINT flags, SIZE_T size) : m_block(GlobalAlloc(flags, size)) {}
    ~GlobalMemory()
    {
        if (m_block)
            GlobalFree(m_block);
    }
    GlobalMemory(const GlobalMemory&) = delete;
    GlobalMemory& operator=(const GlobalMemory&) = delete;

    HGLOBAL Get() const { return m_block; }
    explicit operator bool() const { return m_block != nullptr; }
    // The new owner frees the block now.
    HGLOBAL Release()
    {
        HGLOBAL taken = m_block;
        m_block = nullptr;
        return taken;
    }

private:
    HGLOBAL m_block;
};
