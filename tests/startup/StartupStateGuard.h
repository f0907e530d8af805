#pragma once

#include "platform/ShellFolders.h"
#include "registry/RegistryView.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <string>
#include <vector>

// Saves the twelve Run-type keys (those of the machine in both registry views where
// two exist) and the two Startup folders of the prefix, empties
// them for a test and puts everything back afterwards, so a test sees only its own
// entries and leaves the machine as it found it.
class CStartupStateGuard
{
public:
    static const char* const* KeyNames()
    {
        static const char* const names[] = {"Run", "RunEx", "RunOnce", "RunOnceEx", "RunServices", "RunServicesOnce"};
        return names;
    }
    static std::string KeyPath(const char* name)
    {
        return std::string("Software\\Microsoft\\Windows\\CurrentVersion\\") + name;
    }

    // Holds the folders' files in a folder of this process below the current one: a
    // test's scratch folder would not do where a child run of the same test deletes it.
    CStartupStateGuard() : CStartupStateGuard("startup-held-" + std::to_string(GetCurrentProcessId())) {}

    explicit CStartupStateGuard(const std::string& holdingFolder) : m_holding(holdingFolder)
    {
        for (HKEY hive : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
            for (int i = 0; i < 6; ++i)
                m_keys.push_back(SaveKey(hive, KeyPath(KeyNames()[i]), 0));
        if (OtherRegistryViewExists())
            for (int i = 0; i < 6; ++i)
                m_keys.push_back(
                    SaveKey(HKEY_LOCAL_MACHINE, KeyPath(KeyNames()[i]), RegistryViewFlag(OtherRegistryView())));
        CreateDirectoryA(m_holding.c_str(), nullptr);
        int n = 0;
        for (int csidl : {CSIDL_STARTUP, CSIDL_COMMON_STARTUP})
        {
            Folder folder{ShellFolderPath(csidl), m_holding + "\\" + std::to_string(n++), {}};
            CreateDirectoryA(folder.holding.c_str(), nullptr);
            for (const std::string& name : Entries(folder.path))
                if (MoveFileA((folder.path + "\\" + name).c_str(), (folder.holding + "\\" + name).c_str()))
                    folder.moved.push_back(name);
            m_folders.push_back(folder);
        }
    }

    ~CStartupStateGuard()
    {
        for (const SavedKey& key : m_keys)
            PutBack(key);
        for (const Folder& folder : m_folders)
        {
            for (const std::string& name : Entries(folder.path))
                RemoveTree(folder.path + "\\" + name);
            for (const std::string& name : folder.moved)
                MoveFileA((folder.holding + "\\" + name).c_str(), (folder.path + "\\" + name).c_str());
            // Only an empty folder goes: whatever could not move back stays held.
            RemoveDirectoryA(folder.holding.c_str());
        }
        RemoveDirectoryA(m_holding.c_str());
    }

    static void RemoveTree(const std::string& path)
    {
        DWORD attributes = GetFileAttributesA(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return;
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        {
            for (const std::string& name : Entries(path))
                RemoveTree(path + "\\" + name);
            RemoveDirectoryA(path.c_str());
        }
        else
        {
            DeleteFileA(path.c_str());
        }
    }

    static std::vector<std::string> Entries(const std::string& folder)
    {
        std::vector<std::string> names;
        WIN32_FIND_DATAA found;
        HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
        if (find == INVALID_HANDLE_VALUE)
            return names;
        do
        {
            std::string name = found.cFileName;
            if (name != "." && name != "..")
                names.push_back(name);
        } while (FindNextFileA(find, &found));
        FindClose(find);
        return names;
    }

private:
    struct Value
    {
        std::string name;
        DWORD type;
        std::vector<BYTE> data;
    };
    struct SavedKey
    {
        HKEY hive;
        std::string path;
        REGSAM view;
        bool existed;
        std::vector<Value> values;
    };
    struct Folder
    {
        std::string path;
        std::string holding;
        std::vector<std::string> moved;
    };

    static SavedKey SaveKey(HKEY hive, const std::string& path, REGSAM view)
    {
        SavedKey saved{hive, path, view, false, {}};
        HKEY key;
        if (RegOpenKeyExA(hive, path.c_str(), 0, KEY_ALL_ACCESS | view, &key) != ERROR_SUCCESS)
            return saved;
        saved.existed = true;
        for (DWORD i = 0;; ++i)
        {
            char name[16384];
            DWORD nameSize = sizeof(name);
            std::vector<BYTE> data(65536);
            DWORD dataSize = static_cast<DWORD>(data.size());
            DWORD type = 0;
            if (RegEnumValueA(key, i, name, &nameSize, nullptr, &type, data.data(), &dataSize) != ERROR_SUCCESS)
                break;
            data.resize(dataSize);
            saved.values.push_back(Value{std::string(name, nameSize), type, data});
        }
        for (const Value& value : saved.values)
            RegDeleteValueA(key, value.name.c_str());
        RegCloseKey(key);
        return saved;
    }

    static void PutBack(const SavedKey& saved)
    {
        if (!saved.existed)
        {
            DeleteRegistryKeyInView(saved.hive, saved.path.c_str(),
                                    saved.view ? OtherRegistryView() : OwnRegistryView());
            return;
        }
        HKEY key;
        if (RegOpenKeyExA(saved.hive, saved.path.c_str(), 0, KEY_ALL_ACCESS | saved.view, &key) != ERROR_SUCCESS)
            return;
        std::vector<std::string> names;
        for (DWORD i = 0;; ++i)
        {
            char name[16384];
            DWORD nameSize = sizeof(name);
            if (RegEnumValueA(key, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            names.emplace_back(name, nameSize);
        }
        for (const std::string& name : names)
            RegDeleteValueA(key, name.c_str());
        for (const Value& value : saved.values)
            RegSetValueExA(key, value.name.c_str(), 0, value.type, value.data.data(),
                           static_cast<DWORD>(value.data.size()));
        RegCloseKey(key);
    }

    std::string m_holding;
    std::vector<SavedKey> m_keys;
    std::vector<Folder> m_folders;
};
