// File patterns of one signature item, the protection of genuine system files, and
// the removal of what matched in cure mode.
#include "scanner/MalwareScanner.h"

#include "platform/CleanupFolderGuard.h"
#include "platform/Cp949Text.h"
#include "platform/ProtectedFolders.h"
#include "scanner/FolderRowGuard.h"
#include "scanner/LinkCheck.h"
#include "scanner/PathText.h"
#include "scanner/ProcessTermination.h"
#include "scanner/RowText.h"
#include "scanner/ShellDeleteFile.h"
#include "store/DbConnection.h"

#include <string>

namespace {

const char* const ProtectedNames[] = {"SVCHOST.EXE", "RUNDLL32.EXE", "RUNDLL.EXE", "WINLOGON.EXE",
                                      "LSASS.EXE",   "EXPLORER.EXE", "SMSS.EXE",   "SERVICES.EXE"};

bool OpensForReading(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

std::string FullPath(const std::string& path)
{
    char full[MAX_PATH];
    char* filePart = nullptr;
    DWORD len = GetFullPathNameA(path.c_str(), sizeof(full), full, &filePart);
    if (len == 0 || len >= sizeof(full))
        return std::string();
    return full;
}

// The full path with ".." resolved, backslashes, and long names where it exists.
std::string LongFullPath(const std::string& path)
{
    std::string full = FullPath(path);
    char longer[MAX_PATH];
    DWORD len = full.empty() ? 0 : GetLongPathNameA(full.c_str(), longer, sizeof(longer));
    if (len > 0 && len < sizeof(longer))
        full = longer;
    return full;
}

// One text per folder, however the folder was named; empty when it cannot be formed.
std::string ComparableFolder(const std::string& folder)
{
    std::string full = LongFullPath(folder);
    while (full.size() > 3 && full.back() == '\\')
        full.pop_back();
    return UpperCaseCp949(full);
}

}  // namespace

bool CMalwareScanner::IsProtectedSystemFile(const std::string& fileName) const
{
    std::string upper = UpperCased(fileName);
    std::string dllcache = m_folders.system + "/dllcache";
    DWORD attributes = GetFileAttributesA(dllcache.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)
        && OpensForReading(dllcache + "/" + upper))
        return true;
    // Either test protects: an empty dllcache folder must not unprotect these.
    for (const char* name : ProtectedNames)
        if (upper == name)
            return true;
    return false;
}

bool CMalwareScanner::IsProtectedSystemPath(const std::string& path) const
{
    std::string full = LongFullPath(path);
    size_t cut = full.find_last_of('\\');
    if (full.empty() || cut == std::string::npos || cut + 1 == full.size())
        return false;
    std::string folder = ComparableFolder(full.substr(0, cut + 1));
    if (folder.empty())
        return false;
    for (const std::string* system : {&m_folders.windows, &m_folders.system})
        if (!system->empty() && folder == ComparableFolder(*system))
            return IsProtectedSystemFile(full.substr(cut + 1));
    return false;
}

bool CMalwareScanner::IsBelowSystemFolders(const std::string& path) const
{
    std::string folder = ComparableFolder(path);
    for (const std::string* system : {&m_folders.windows, &m_folders.system})
    {
        std::string guarded = system->empty() ? std::string() : ComparableFolder(*system);
        if (!guarded.empty() && !folder.empty() && folder.compare(0, guarded.size() + 1, guarded + "\\") == 0)
            return true;
    }
    return false;
}

int CMalwareScanner::MatchFilePatterns(CDbConnection& db, int n, bool cure)
{
    int result = 0;
    auto count = [&result]() {
        if (result >= 0)
            ++result;
    };
    std::string sql = "select file_no, windir_flag, sysdir, file_name from spyware_file where input_no="
                      + std::to_string(n) + ";";
    for (CDbQuery row = db.ExecuteQuery(sql.c_str()); !row.IsEof(); row.NextRow())
    {
        std::string code = RowText(row, 1);
        std::string sysdir = RowText(row, 2);
        std::string fileName = RowText(row, 3);
        // A row names one file or folder: a wildcard is never found, and its cure fails.
        if (HasWildcard(sysdir) || HasWildcard(fileName))
        {
            if (cure)
                result = -1;
            continue;
        }
        const std::string& base = FileBaseFolder(m_folders, code);
        std::string path = base;
        if (!sysdir.empty())
            path += "/" + sysdir;
        if (!fileName.empty())
            path += "/" + fileName;

        if (HasProtectionCheck(code) && (fileName.empty() || IsProtectedSystemFile(fileName)))
            continue;
        // Whatever the code, a path that lands on a genuine system file is left alone.
        if (!fileName.empty() && IsProtectedSystemPath(path))
            continue;

        if (!cure)
        {
            if (OpensForReading(path))
                return 1;
            continue;
        }

        // A folder row removes a whole tree: only strictly inside a known base
        // folder, never a system or user folder or one above it, never through a link.
        if (fileName.empty())
        {
            std::string full = FullPath(path);
            if (!FolderRowMayBeDeleted(full, base.empty() ? std::string() : FullPath(base))
                || IsRefusedCleanupFolder(full, ProtectedFolders()) || IsBelowSystemFolders(full))
                continue;
            if (PathHoldsLink(path))
            {
                result = -1;
                continue;
            }
        }

        bool retried = false;
        for (;;)
        {
            if (DeleteFileA(path.c_str()))
            {
                count();
                break;
            }
            DWORD error = GetLastError();
            if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
                break;
            if ((error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION) && !fileName.empty())
            {
                bool program = path.find(".exe") != std::string::npos || path.find(".com") != std::string::npos;
                bool ended = !retried && (program ? TerminateByPath(path, true) : TerminateByModule(path));
                if (!ended)
                {
                    result = -1;
                    break;
                }
                // One retry once the processes holding the file have ended.
                retried = true;
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                continue;
            }
            if (!PathHoldsLink(path) && ShellDeleteFile(path))
                count();
            else
                result = -1;
            break;
        }
    }
    return result;
}
