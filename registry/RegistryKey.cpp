#include "registry/RegistryKey.h"

#include "registry/RegEnumerator.h"

#include <utility>

namespace {

// Enough doublings to reach the registry's longest name from any reported length.
const int MaxGrowths = 16;

}  // namespace

CRegistryKey::CRegistryKey(HKEY initial) : m_key(initial) {}

bool CRegistryKey::Open(HKEY root, const char* subKey, REGSAM view)
{
    // A failed open keeps the key held before.
    CRegKeyHolder opened;
    if (opened.Open(root, subKey, KEY_ALL_ACCESS | view) != ERROR_SUCCESS)
        return false;
    m_key = std::move(opened);
    return true;
}

bool CRegistryKey::DeleteKey(HKEY root, const char* subKey)
{
    return RegDeleteKeyA(root, subKey) == ERROR_SUCCESS;
}

bool CRegistryKey::DeleteValue(const char* name)
{
    return RegDeleteValueA(m_key.Get(), name) == ERROR_SUCCESS;
}

bool CRegistryKey::DeleteAllValues()
{
    DWORD longestName = 0;
    if (RegQueryInfoKeyA(m_key.Get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &longestName,
                         nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return false;
    // The data is not needed to delete a value.
    CRegEnumerator values(m_key.Get(), CRegEnumerator::NameBytesFor(longestName));
    values.SetGrowth(MaxGrowths);
    DWORD index = 0;
    for (;;)
    {
        CRegEnumerator::Step step = values.Value(index);
        if (step == CRegEnumerator::End)
            break;
        // A name we cannot hold is skipped like one we cannot delete; a deleted value's
        // place is taken by the next one.
        if (step == CRegEnumerator::TooLong || RegDeleteValueA(m_key.Get(), values.Name()) != ERROR_SUCCESS)
            ++index;
    }
    return true;
}
