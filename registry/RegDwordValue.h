#pragma once

#include "registry/RegValue.h"

// A 32-bit number value of the registry (written as REG_DWORD).
class CRegDwordValue : public CRegValue
{
public:
    // force: Assign writes even an unchanged value.
    explicit CRegDwordValue(const char* fullKeyText, DWORD defaultValue = 0, bool force = false,
                            HKEY root = HKEY_CURRENT_USER);

    // The stored number (at most 4 bytes of it), or the default when the key or the
    // value cannot be read.
    DWORD Read();

    // Writes the cached number, creating the key path when missing.
    void Write();

    CRegDwordValue& Assign(DWORD value);

    // The cached number: what was last read or assigned (0 before either).
    DWORD Value() const { return m_value; }
    DWORD Default() const { return m_default; }

private:
    DWORD m_value;
    DWORD m_default;
};
