#pragma once

#include "platform/Owner.h"

#include <windows.h>

// A global memory block (GlobalAlloc), freed with GlobalFree unless handed on: a stream
// made over the block frees it itself.
struct SGlobalMemoryTraits
{
    using Type = HGLOBAL;
    static HGLOBAL Empty() { return nullptr; }
    static bool IsValid(HGLOBAL block) { return block != nullptr; }
    static void Close(HGLOBAL block) { ::GlobalFree(block); }
};

using CGlobalMemoryOwner = TOwner<SGlobalMemoryTraits>;
