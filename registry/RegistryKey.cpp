#include "registry/RegistryKey.h"

#include "registry/RegEnumerator.h"

namespace {

// Enough doublings to reach the registry's longest name from any reported length.
const int MaxGrowths = 16;

}  // namespace

CRegistryKey::CRegistryKey(HKEY initial) : m_handle(initial) {}

CRegistryKey::~CRegistryKey()
{
    Close();
}

bool CRegistryKey::Open(HKEY root, const char* subKey, REGSAM view)
{
    HKEY opened = nullptr;
    if (RegOpenKeyExA(root, subKey, 0, KEY_ALL_ACCESS | view, &opened) != ERROR_SUCCESS)
        return false;
    Close();
    m_handle = opened;
    return true;
}

void CRegistryKey::Close()
{
    if (m_handle)
    {
        RegCloseKey(m_handle);
        m_handle = nullptr;
    }
}

bool CRegistryKey::DeleteKey(HKEY root, const char* subKey)
{
    return RegDeleteKeyA(root, subKey) == ERROR_SUCCESS;
}

bool CRegistryKey::DeleteValue(const char* name)
{
    return RegDeleteValueA(m_handle, name) == ERROR_SUCCESS;
}

bool CRegistryKey::DeleteAllValues()
{
    DWORD longestName = 0;
    if (RegQueryInfoKeyA(m_handle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &longestName, nullptr,
                         nullptr, nullptr) != ERROR_SUCCESS)
        return false;
    // The data is not needed to delete a value.
    CRegEnumerator values(m_handle, CRegEnumerator::NameBytesFor(longestName));
    values.SetGrowth(MaxGrowths);
    DWORD index = 0;
    for (;;)
    {
        CRegEnumerator::Step step = values.Value(index);
        if (step == CRegEnumerator::End)
            break;
        // A name we cannot hold is skipped like one we cannot delete; a deleted value's
        // place is taken by the next one.
        if (step == CRegEnumerator::TooLong || RegDeleteValueA(m_handle, values.Name()) != ERROR_SUCCESS)
            ++index;
    }
    return true;
}
