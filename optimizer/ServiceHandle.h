#pragma once

#include "platform/Owner.h"

#include <windows.h>

// A service manager or service handle, closed with CloseServiceHandle; empty is NULL.
struct SServiceHandleTraits
{
    using Type = SC_HANDLE;
    static SC_HANDLE Empty() { return nullptr; }
    static bool IsValid(SC_HANDLE handle) { return handle != nullptr; }
    static void Close(SC_HANDLE handle) { ::CloseServiceHandle(handle); }
};

using CServiceHandle = TOwner<SServiceHandleTraits>;
