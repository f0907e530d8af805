/*
 * Splits the full text into path and value name once; reads open the path with KEY_READ and writes
 * create it with KEY_WRITE, both combined with the view flag.
 */
#include "registry/RegValue.h"

#include "registry/SplitKeyName.h"

CRegValue::CRegValue(const char* fullKeyText, bool force, HKEY root, REGSAM view)
    : m_root(root), m_read(false), m_force(force), m_view(view)
{
    SplitValueKeyText(fullKeyText ? fullKeyText : "", m_path, m_name);
}

bool CRegValue::OpenForRead()
{
    return m_key.Open(m_root, m_path.c_str(), KEY_READ | m_view) == ERROR_SUCCESS;
}

bool CRegValue::CreateForWrite()
{
    return m_key.Create(m_root, m_path.c_str(), KEY_WRITE | m_view) == ERROR_SUCCESS;
}
