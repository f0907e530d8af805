#pragma once

#include "platform/Owner.h"

#include <windows.h>

// A search opened with FindFirstFile, closed with FindClose; empty is INVALID_HANDLE_VALUE
// (FindFirstFile's failure value).
struct SFindTraits
{
    using Type = HANDLE;
    static HANDLE Empty() { return INVALID_HANDLE_VALUE; }
    static bool IsValid(HANDLE find) { return find != INVALID_HANDLE_VALUE && find != nullptr; }
    static void Close(HANDLE find) { ::FindClose(find); }
};

using CFindOwner = TOwner<SFindTraits>;
