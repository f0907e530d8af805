#pragma once

// True when this is a 32-bit process on 64-bit Windows. Asked once, through
// IsWow64Process looked up at run time (systems before XP SP2 lack it: false).
bool RunsUnderWow64();

// True on 64-bit Windows, whichever kind of program asks.
bool IsWindows64Bit();
