#include "registry/RegKeyHolder.h"

CRegKeyHolder& CRegKeyHolder::operator=(CRegKeyHolder&& other) noexcept
{
    if (this != &other)
    {
        Close();
        m_key = other.Release();
    }
    return *this;
}

LONG CRegKeyHolder::Open(HKEY root, const char* path, REGSAM access)
{
    Close();
    HKEY opened = nullptr;
    LONG rc = RegOpenKeyExA(root, path, 0, access, &opened);
    if (rc == ERROR_SUCCESS)
        m_key = opened;
    return rc;
}

void CRegKeyHolder::Close()
{
    if (m_key)
        RegCloseKey(m_key);
    m_key = nullptr;
}

HKEY CRegKeyHolder::Release()
{
    HKEY key = m_key;
    m_key = nullptr;
    return key;
}
