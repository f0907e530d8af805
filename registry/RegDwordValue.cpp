/*
 * Implements the number value on CRegValue's transient handle: each read or write opens the key,
 * makes one registry call and closes it again. A failed read leaves the cached number as it was
 * and returns the default.
 */
#include "registry/RegDwordValue.h"

CRegDwordValue::CRegDwordValue(const char* fullKeyText, DWORD defaultValue, bool force, HKEY root)
    : CRegValue(fullKeyText, force, root), m_value(0), m_default(defaultValue)
{
    Read();
}

DWORD CRegDwordValue::Read()
{
    if (!OpenForRead())
        return m_default;
    DWORD number = 0;
    DWORD size = sizeof(number);
    // Data longer than four bytes makes this call answer ERROR_MORE_DATA, so the default is
    // returned.
    LONG rc = RegQueryValueExA(m_key.Get(), m_name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&number), &size);
    CloseTransient();
    if (rc != ERROR_SUCCESS)
        return m_default;
    m_value = number;
    m_read = true;
    return m_value;
}

void CRegDwordValue::Write()
{
    if (!CreateForWrite())
        return;
    if (RegSetValueExA(m_key.Get(), m_name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&m_value),
                       sizeof(m_value)) == ERROR_SUCCESS)
        m_read = true;
    CloseTransient();
}

CRegDwordValue& CRegDwordValue::Assign(DWORD value)
{
    if (m_force || value != m_value)
    {
        m_value = value;
        Write();
    }
    return *this;
}
