#pragma once

#include <string>

// 64-bit Windows as a program of either kind sees it. Entry points that older Windows
// lacks are looked up at run time.

// True when this is a 32-bit program running on 64-bit Windows.
bool RunsUnderWow64();

// True on 64-bit Windows, whichever kind of program asks.
bool IsWindows64();

// The folder of the 32-bit system files ("C:\Windows\SysWOW64"); empty on 32-bit Windows.
std::string SystemWow64Folder();
