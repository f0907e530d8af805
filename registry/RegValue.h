#pragma once

#include "registry/RegKeyHolder.h"

#include <windows.h>

#include <string>

// The common part of the self-reading value objects: a predefined root and one text
// made of the key path, a backslash and the value name. A value object reads itself
// when constructed and writes itself when a different value is assigned; failures
// fall back to the default (reads) or are silent (writes).
class CRegValue
{
public:
    // True once a read or a write has succeeded.
    bool IsRead() const { return m_read; }
    const std::string& Path() const { return m_path; }
    const std::string& Name() const { return m_name; }
    HKEY Root() const { return m_root; }
    // The flag of the registry view the value lives in (0: the program's own).
    REGSAM View() const { return m_view; }

protected:
    CRegValue(const char* fullKeyText, bool force, HKEY root, REGSAM view = 0);
    CRegValue(const CRegValue&) = delete;
    CRegValue& operator=(const CRegValue&) = delete;
    ~CRegValue() = default;

    // The transient handle, open only inside one read or write.
    bool OpenForRead();
    bool CreateForWrite();
    void CloseTransient() { m_key.Close(); }

    HKEY m_root;
    CRegKeyHolder m_key;
    std::string m_name;
    std::string m_path;
    bool m_read;
    bool m_force;
    REGSAM m_view;
};
