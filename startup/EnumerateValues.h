#pragma once

#include <windows.h>

#include <functional>
#include <string>

// One value as enumerated into buffers of 1024 bytes. fits is false when the name
// or the data did not fit; name and data are then empty.
struct EnumeratedValue
{
    std::string name;
    std::string data;  // up to its first zero, within the bytes returned
    DWORD type = 0;
    bool fits = false;
};

// Opens root\path for reading and visits its values by index until the enumeration
// reports anything but success or "more data"; a visitor returning false stops it.
// Returns the number of indexes visited, -1 when the key cannot be opened. view: the
// flag of the registry view to read (0: the program's own).
int EnumerateValues(HKEY root, const std::string& path, const std::function<bool(const EnumeratedValue&)>& visit,
                    REGSAM view = 0);
