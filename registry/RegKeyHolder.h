#pragma once

#include <windows.h>

// Owns one open registry key and closes it on every path out. Movable, not copyable,
// so a handle has exactly one owner. Never holds a predefined root it did not open.
class CRegKeyHolder
{
public:
    CRegKeyHolder() = default;
    explicit CRegKeyHolder(HKEY key) : m_key(key) {}
    CRegKeyHolder(const CRegKeyHolder&) = delete;
    CRegKeyHolder& operator=(const CRegKeyHolder&) = delete;
    CRegKeyHolder(CRegKeyHolder&& other) noexcept : m_key(other.Release()) {}
    CRegKeyHolder& operator=(CRegKeyHolder&& other) noexcept;
    ~CRegKeyHolder() { Close(); }

    // RegOpenKeyExA of root\path; the held key is closed first, whatever the answer.
    LONG Open(HKEY root, const char* path, REGSAM access);
    void Close();
    // Gives up ownership: the caller closes the returned key.
    HKEY Release();

    HKEY Get() const { return m_key; }
    explicit operator bool() const { return m_key != nullptr; }

private:
    HKEY m_key = nullptr;
};
