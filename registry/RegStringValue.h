#pragma once

#include "registry/RegValue.h"

#include <string>

// A text value of the registry (written as REG_SZ).
//   CRegStringValue start("Software\\ZELKO\\START", "");
//   start.Assign(page);  // writes only when page differs from what was read
class CRegStringValue : public CRegValue
{
public:
    // force: Assign writes even an unchanged value. view: the flag of the registry view
    // the value lives in (RegistryViewFlag; 0 for the program's own).
    explicit CRegStringValue(const char* fullKeyText, const char* defaultValue = "", bool force = false,
                             HKEY root = HKEY_CURRENT_USER, REGSAM view = 0);

    // The stored text (up to its first zero, within the bytes stored), or the default
    // when the key or the value cannot be read. Any stored type is taken as text.
    std::string Read();

    // Writes the cached text, creating the key path when missing.
    void Write();

    CRegStringValue& Assign(const std::string& value);

    // The cached text: what was last read or assigned ("" before either).
    const std::string& Value() const { return m_value; }
    const std::string& Default() const { return m_default; }

private:
    std::string m_value;
    std::string m_default;
};
