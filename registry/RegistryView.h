#pragma once

#include <windows.h>

#include <string>

// The two registry views of 64-bit Windows. A program sees its own view; the flag
// below reaches the other one (KEY_WOW64_32KEY from a 64-bit program, KEY_WOW64_64KEY
// from a 32-bit one). 32-bit Windows has one view only.

// The access flag that reaches the other view; 0 when there is none.
REGSAM OtherRegistryView();

// A key whose 32-bit and 64-bit copies differ: HKEY_LOCAL_MACHINE\Software and all of
// HKEY_CLASSES_ROOT (Windows 7 redirects only the class parts there, the rest resolves
// to the same key in both views) and the class parts of a user's Software\Classes.
// A path that already names Wow6432Node is not. Path is below root, without a leading
// backslash.
bool IsRedirectedKey(HKEY root, const std::string& path);
