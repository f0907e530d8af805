#pragma once

#include "platform/Owner.h"

#include <windows.h>

// Kernel handles closed with CloseHandle. The API families disagree on their failure
// value, so there are two kinds that differ only in what an empty owner holds (what Get
// answers, matching what the opening call returns on failure):
// - CHandleOwner: NULL. OpenProcess, CreateProcess's handles, CreateThread, CreateMutex,
//   CreateEvent.
// - CFileHandleOwner: INVALID_HANDLE_VALUE. CreateFile, CreateToolhelp32Snapshot.
// Both treat NULL and INVALID_HANDLE_VALUE as no handle: neither is ever closed (the
// second is also the current process's pseudo-handle), and neither makes the owner true.
struct SKernelHandleTraits
{
    using Type = HANDLE;
    static bool IsValid(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
    static void Close(HANDLE handle) { ::CloseHandle(handle); }
};

struct SHandleTraits : SKernelHandleTraits
{
    static HANDLE Empty() { return nullptr; }
};

struct SFileHandleTraits : SKernelHandleTraits
{
    static HANDLE Empty() { return INVALID_HANDLE_VALUE; }
};

using CHandleOwner = TOwner<SHandleTraits>;
using CFileHandleOwner = TOwner<SFileHandleTraits>;
