#pragma once

#include "platform/Owner.h"

// Winsock 2 must come before <windows.h>, which would otherwise bring the old header.
#include <winsock2.h>
#include <windows.h>

// A Winsock socket, closed with closesocket; empty is INVALID_SOCKET.
struct SSocketTraits
{
    using Type = SOCKET;
    static SOCKET Empty() { return INVALID_SOCKET; }
    static bool IsValid(SOCKET s) { return s != INVALID_SOCKET; }
    static void Close(SOCKET s) { ::closesocket(s); }
};

using CSocketOwner = TOwner<SSocketTraits>;
