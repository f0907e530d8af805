#pragma once

#include <string>

// A Run-type registry value chosen for removal.
struct RunEntry
{
    std::string hiveName;   // "HKEY_LOCAL_MACHINE" or "HKEY_CURRENT_USER"
    std::string keyPath;    // "Software\Microsoft\Windows\CurrentVersion\Run" and its kin
    std::string valueName;  // as enumerated
    std::string valueData;  // as enumerated, unchanged
    std::string fileName;   // the program's bare file name, upper case
    std::string imagePath;  // the resolved program path, environment strings expanded; may be empty
    std::string viewName;   // "32" or "64" for a value of the registry view the program does not see by default
};
