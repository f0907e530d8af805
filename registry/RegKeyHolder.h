#pragma once

#include "platform/Owner.h"

#include <windows.h>

// An open registry key, closed with RegCloseKey; empty is NULL.
struct SRegKeyTraits
{
    using Type = HKEY;
    static HKEY Empty() { return nullptr; }
    static bool IsValid(HKEY key) { return key != nullptr; }
    static void Close(HKEY key) { ::RegCloseKey(key); }
};

// The one owner of an open registry key: every wrapper that keeps or opens a key holds
// it here, so RegCloseKey is called in this header alone. Movable, not copyable. A
// predefined root handed to it is "closed" too, which the registry answers with success
// and nothing done.
class CRegKeyHolder : public TOwner<SRegKeyTraits>
{
public:
    using TOwner<SRegKeyTraits>::TOwner;

    // RegOpenKeyExA of root\path; the held key is closed first, whatever the answer.
    LONG Open(HKEY root, const char* path, REGSAM access);
    // RegCreateKeyExA of root\path (no class, non-volatile); likewise closes first.
    LONG Create(HKEY root, const char* path, REGSAM access);
    void Close() { Reset(); }
};
