#pragma once

#include "registry/RegKeyHolder.h"
#include "registry/RegistryView.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

class CCachedRegValue;

// A registry key read once into a cache of values. The handle is open only for the
// duration of one operation.
class CCachedRegKey
{
public:
    CCachedRegKey();
    CCachedRegKey(const CCachedRegKey&) = delete;
    CCachedRegKey& operator=(const CCachedRegKey&) = delete;
    virtual ~CCachedRegKey();

    // Unless reopening: a different path (compared case-blind) empties the cache, the
    // key is opened for query and sub-key creation whatever access was named, and the
    // cache is refreshed. Reopening opens with the named access and reads nothing.
    bool Open(const std::string& path, HKEY root, REGSAM access, bool reopen);

    // The entry of that name (case-blind, searched from the last entry); a new empty
    // one is appended when none exists.
    CCachedRegValue& Value(const std::string& name);

    // Reads every value of the key into the cache.
    bool Refresh();

    // Removes the key with all its sub-keys; true only when the key itself was removed.
    bool DeleteKey();

    // A fresh handle on root\path with the given access (empty on failure).
    CRegKeyHolder OpenForAccess(REGSAM access) const;

    // The registry view every open and deletion goes through (set before the first Open).
    void SetView(ERegView view);
    ERegView View() const { return m_view; }

    const std::string& Path() const { return m_path; }
    HKEY Root() const { return m_root; }
    size_t ValueCount() const { return m_values.size(); }

private:
    CRegKeyHolder m_handle;
    HKEY m_root;
    ERegView m_view = OwnRegistryView();
    REGSAM m_viewFlag = 0;  // what reaches m_view
    std::string m_path;
    std::vector<std::unique_ptr<CCachedRegValue>> m_values;
};
