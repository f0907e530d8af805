#pragma once

#include <string>

// How process names compare: upper case, without surrounding white space, and of an
// executable path only the part after its last backslash.

// "  kwzmain.exe " -> "KWZMAIN.EXE"
std::string NormalizeProcessName(const std::string& name);

// "C:\Dir\KwzMain.exe" -> "KWZMAIN.EXE" (not trimmed: only the wanted name is)
std::string ProcessFileKey(const std::string& exeFile);
