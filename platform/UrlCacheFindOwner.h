#pragma once

#include "platform/Owner.h"

#include <windows.h>
#include <wininet.h>

// A walk of the WinINet URL cache (FindFirstUrlCacheEntry), closed with
// FindCloseUrlCache; empty is NULL, the opening call's failure value.
struct SUrlCacheFindTraits
{
    using Type = HANDLE;
    static HANDLE Empty() { return nullptr; }
    static bool IsValid(HANDLE find) { return find != nullptr; }
    static void Close(HANDLE find) { ::FindCloseUrlCache(find); }
};

using CUrlCacheFindOwner = TOwner<SUrlCacheFindTraits>;
