#pragma once

#include "registry/RegKeyHolder.h"

#include <windows.h>

// One open registry key, and deletion of keys and values. Nothing is shown to the
// user; every operation reports success as a boolean.
class CRegistryKey
{
public:
    explicit CRegistryKey(HKEY initial = HKEY_CURRENT_USER);
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;
    virtual ~CRegistryKey() = default;

    // Opens root\subKey with full access, in the registry view of the flag view (0: the
    // program's own); the opened key replaces the held one.
    bool Open(HKEY root, const char* subKey, REGSAM view = 0);
    void Close() { m_key.Close(); }

    // RegDeleteKeyA on root\subKey, whatever key is held. On the NT family a key
    // that still has sub-keys stays.
    bool DeleteKey(HKEY root, const char* subKey);

    // Deletes one value of the held key ("" is the default value).
    bool DeleteValue(const char* name);

    // Deletes every value of the held key; values that refuse are skipped. False
    // only when the key cannot be queried.
    bool DeleteAllValues();

    HKEY Handle() const { return m_key.Get(); }

private:
    // The initial key too is held here (closing a predefined root does nothing).
    CRegKeyHolder m_key;
};
