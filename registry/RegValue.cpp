#include "registry/RegValue.h"

#include "registry/SplitKeyName.h"

CRegValue::CRegValue(const char* fullKeyText, bool force, HKEY root, REGSAM view)
    : m_root(root), m_handle(nullptr), m_read(false), m_force(force), m_view(view)
{
    SplitValueKeyText(fullKeyText ? fullKeyText : "", m_path, m_name);
}

CRegValue::~CRegValue()
{
    CloseTransient();
}

bool CRegValue::OpenForRead()
{
    CloseTransient();
    if (RegOpenKeyExA(m_root, m_path.c_str(), 0, KEY_READ | m_view, &m_handle) != ERROR_SUCCESS)
    {
        m_handle = nullptr;
        return false;
    }
    return true;
}

bool CRegValue::CreateForWrite()
{
    CloseTransient();
    char noClass[] = "";
    if (RegCreateKeyExA(m_root, m_path.c_str(), 0, noClass, REG_OPTION_NON_VOLATILE, KEY_WRITE | m_view, nullptr,
                        &m_handle, nullptr) != ERROR_SUCCESS)
    {
        m_handle = nullptr;
        return false;
    }
    return true;
}

void CRegValue::CloseTransient()
{
    if (m_handle)
    {
        RegCloseKey(m_handle);
        m_handle = nullptr;
    }
}
