#pragma once

#include "platform/Owner.h"

#include <windows.h>

// A library loaded with LoadLibrary, freed with FreeLibrary; empty is NULL.
struct SModuleTraits
{
    using Type = HMODULE;
    static HMODULE Empty() { return nullptr; }
    static bool IsValid(HMODULE module) { return module != nullptr; }
    static void Close(HMODULE module) { ::FreeLibrary(module); }
};

using CModuleOwner = TOwner<SModuleTraits>;
