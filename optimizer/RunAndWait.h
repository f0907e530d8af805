#pragma once

#include <string>

#include <windows.h>

// Starts "<program> <arguments>" and waits for it to end, without a time-out.
// 0 when the process ran to its end, 1 when it could not be started. exitCode (when
// given) receives the process's exit code, so a caller can see a refused import.
int RunAndWait(const char* program, const char* arguments, DWORD* exitCode = nullptr);

// regedit.exe by its full path in the Windows folder, quoted, so no other
// "regedit.exe" on the search path is ever started.
std::string RegeditCommand();

// The unquoted full path of regedit.exe.
std::string RegeditPath();
