#pragma once

#include "scanner/ScannerFolders.h"

#include <set>
#include <string>
#include <vector>

// What the file rows of one pass need from the system: the Windows and System folders
// in comparable form, the protected-folder list and the System folder's dllcache
// listing. Each is asked for when a row first needs it and kept for the rest of the
// pass, so a row costs only the calls about its own file. A pass is one scan, or one
// item's file rows when no scan holds guards of its own.
class CFileRowGuards
{
public:
    // folders outlives the guards.
    explicit CFileRowGuards(const ScannerFolders& folders);

    // A genuine system file by name: in the dllcache folder, or one of the eight names
    // that are protected whether that folder exists or not.
    bool IsProtectedName(const std::string& fileName);

    // A path whose folder is the Windows or System folder (or SysWOW64) and whose file is protected.
    bool IsProtectedPath(const std::string& path);

    // A path inside the Windows or System folder (or SysWOW64).
    bool IsBelowSystemFolders(const std::string& path);

    // The folders no cure may delete or empty (platform's ProtectedFolders).
    const std::vector<std::string>& ProtectedFolders();

private:
    enum class Dllcache
    {
        Unread,
        Absent,    // no such folder: only the eight names
        Listed,    // the names of its files are known
        Unlisted,  // it exists but could not be listed: each name is opened there
    };

    void ReadSystemFolders();
    void ReadDllcache();
    bool InDllcache(const std::string& upper);

    const ScannerFolders& m_folders;
    bool m_systemFoldersRead = false;
    std::string m_windows;
    std::string m_system;
    std::string m_systemWow64;
    bool m_protectedFoldersRead = false;
    std::vector<std::string> m_protectedFolders;
    Dllcache m_dllcache = Dllcache::Unread;
    std::set<std::string> m_dllcacheNames;
};
