#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Keeps one registry value of the machine as it was: read when made, written back when
// it goes (or deleted when it did not exist; a key made meanwhile goes too when empty).
// For tests whose program under test writes fixed values.
class SavedRegValue
{
public:
    SavedRegValue(HKEY root, std::string path, std::string name)
        : m_root(root), m_path(std::move(path)), m_name(std::move(name))
    {
        HKEY key;
        m_keyExisted = RegOpenKeyExA(m_root, m_path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS;
        if (!m_keyExisted)
            return;
        DWORD size = 0;
        if (RegQueryValueExA(key, m_name.c_str(), nullptr, &m_type, nullptr, &size) == ERROR_SUCCESS)
        {
            m_data.resize(size);
            m_existed = RegQueryValueExA(key, m_name.c_str(), nullptr, &m_type, m_data.data(), &size) == ERROR_SUCCESS;
            m_data.resize(size);
        }
        RegCloseKey(key);
    }
    ~SavedRegValue()
    {
        HKEY key;
        if (m_existed)
        {
            if (RegCreateKeyExA(m_root, m_path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) ==
                ERROR_SUCCESS)
            {
                RegSetValueExA(key, m_name.c_str(), 0, m_type, m_data.data(), static_cast<DWORD>(m_data.size()));
                RegCloseKey(key);
            }
            return;
        }
        if (RegOpenKeyExA(m_root, m_path.c_str(), 0, KEY_WRITE | KEY_READ, &key) != ERROR_SUCCESS)
            return;
        RegDeleteValueA(key, m_name.c_str());
        DWORD subKeys = 0, values = 0;
        bool empty = RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr,
                                      nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
                     subKeys == 0 && values == 0;
        RegCloseKey(key);
        if (!m_keyExisted && empty)
            RegDeleteKeyA(m_root, m_path.c_str());
    }
    // Deletes the value now; the destructor still puts back what was there.
    void Delete() const
    {
        HKEY key;
        if (RegOpenKeyExA(m_root, m_path.c_str(), 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS)
        {
            RegDeleteValueA(key, m_name.c_str());
            RegCloseKey(key);
        }
    }

    SavedRegValue(const SavedRegValue&) = delete;
    SavedRegValue& operator=(const SavedRegValue&) = delete;

private:
    HKEY m_root;
    std::string m_path;
    std::string m_name;
    bool m_keyExisted = false;
    bool m_existed = false;
    DWORD m_type = REG_NONE;
    std::vector<BYTE> m_data;
};
