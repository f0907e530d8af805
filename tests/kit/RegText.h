#pragma once

#include <windows.h>

#include <string>

// Direct registry access for checks, independent of the code under test. The text is
// the stored bytes without one terminating zero.
bool ReadRegText(HKEY root, const std::string& path, const char* name, std::string* text, DWORD* type = nullptr);

// Whether the key, or a value of it (nullptr: the default value), is there; view may
// name the registry view (KEY_WOW64_32KEY, KEY_WOW64_64KEY).
bool KeyExists(HKEY root, const std::string& path, REGSAM view = 0);
bool ValueExists(HKEY root, const std::string& path, const char* name, REGSAM view = 0);
// Deletes a value when it is there.
void DeleteRegValue(HKEY root, const std::string& path, const char* name);

// Failures of the writers are reported at the caller's line.
void WriteRegData(HKEY root, const std::string& path, const char* name, DWORD type, const void* data, DWORD size,
                  const char* file = __builtin_FILE(), int line = __builtin_LINE());
void WriteRegText(HKEY root, const std::string& path, const char* name, const std::string& text,
                  const char* file = __builtin_FILE(), int line = __builtin_LINE());
