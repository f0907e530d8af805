#pragma once

#include <windows.h>

#include <string>

// Whether a signature row's key has a copy per registry view on 64-bit Windows, so that
// the scan reads it in both: HKEY_LOCAL_MACHINE\Software, all of HKEY_CLASSES_ROOT
// (Windows 7 keeps only the class parts apart there; the rest opens the same key in
// both views, which costs a second read and finds nothing new), and the class parts of
// the user's Software\Classes. A path that names Wow6432Node itself is one key.
bool KeyHasTwoViews(HKEY root, const std::string& path);
