#pragma once

#include <windows.h>

#include <string>

// "HKEY_LOCAL_MACHINE" -> HKEY_LOCAL_MACHINE, for the seven predefined roots; the
// comparison is exact and case-sensitive. Any other text gives null.
HKEY RootKeyFromName(const std::string& rootName);
