#include "registry/RegistryKey.h"

#include <algorithm>
#include <vector>

namespace {

// Longest value name we grow the name buffer to (the registry's limit is 16383
// characters, two bytes each in the system code page).
const DWORD MaxNameBytes = 2 * 16383 + 1;

}  // namespace

CRegistryKey::CRegistryKey(HKEY initial) : m_handle(initial) {}

CRegistryKey::~CRegistryKey()
{
    Close();
}

bool CRegistryKey::Open(HKEY root, const char* subKey)
{
    HKEY opened = nullptr;
    if (RegOpenKeyExA(root, subKey, 0, KEY_ALL_ACCESS, &opened) != ERROR_SUCCESS)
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
    if (RegQueryInfoKeyA(m_handle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &longestName,
                         nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return false;
    // The reported length counts characters; a name in the system code page needs up
    // to two bytes for each. The data is not needed to delete a value.
    DWORD capacity = 2 * longestName + 1;
    std::vector<char> name(capacity);
    DWORD index = 0;
    for (;;)
    {
        std::fill(name.begin(), name.end(), 0);
        DWORD size = static_cast<DWORD>(name.size());
        LONG rc = RegEnumValueA(m_handle, index, name.data(), &size, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_MORE_DATA)
        {
            if (name.size() >= MaxNameBytes)
            {
                ++index;  // a name we cannot hold is skipped like one we cannot delete
                continue;
            }
            name.resize(std::min<size_t>(name.size() * 2, MaxNameBytes));
            continue;
        }
        // Any other failure ends the walk; some keys answer every index with an error.
        if (rc != ERROR_SUCCESS)
            break;
        // A deleted value's place is taken by the next one; an undeletable one is skipped.
        if (RegDeleteValueA(m_handle, name.data()) != ERROR_SUCCESS)
            ++index;
    }
    return true;
}
