/*
 * Reads and writes a text value through CRegValue's transient handle. A read asks for the size
 * first, then fetches into a buffer one byte larger, so the text always has a zero after it.
 */
#include "registry/RegStringValue.h"

#include <algorithm>
#include <cstring>
#include <vector>

CRegStringValue::CRegStringValue(const char* fullKeyText, const char* defaultValue, bool force, HKEY root, REGSAM view)
    : CRegValue(fullKeyText, force, root, view), m_default(defaultValue ? defaultValue : "")
{
    Read();
}

std::string CRegStringValue::Read()
{
    if (!OpenForRead())
        return m_default;
    const char* name = m_name.c_str();
    DWORD size = 0;
    LONG rc = RegQueryValueExA(m_key.Get(), name, nullptr, nullptr, nullptr, &size);
    std::vector<char> data(size + 1, 0);
    if (rc == ERROR_SUCCESS)
        rc = RegQueryValueExA(m_key.Get(), name, nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()), &size);
    CloseTransient();
    if (rc != ERROR_SUCCESS)
        return m_default;
    // Stored data need not end in a zero: take at most the bytes returned.
    size_t length = std::min<size_t>(size, data.size() - 1);
    // Example: stored bytes a, b, 0, c give size 4 and the text "ab".
    m_value.assign(data.data(), strnlen(data.data(), length));
    m_read = true;
    return m_value;
}

void CRegStringValue::Write()
{
    if (!CreateForWrite())
        return;
    // size() + 1 stores the terminating zero with the text.
    if (RegSetValueExA(m_key.Get(), m_name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(m_value.c_str()),
                       static_cast<DWORD>(m_value.size() + 1)) == ERROR_SUCCESS)
        m_read = true;
    CloseTransient();
}

CRegStringValue& CRegStringValue::Assign(const std::string& value)
{
    if (m_force || value != m_value)
    {
        m_value = value;
        Write();
    }
    return *this;
}
