#include "scanner/FileRowGuards.h"

#include "platform/Cp949Text.h"
#include "platform/FindFiles.h"
#include "platform/OpensForReading.h"
#include "platform/ProtectedFolders.h"
#include "scanner/PathText.h"
#include "scanner/ResolvedPath.h"

#include <windows.h>

namespace {

const char* const ProtectedNames[] = {"SVCHOST.EXE", "RUNDLL32.EXE", "RUNDLL.EXE", "WINLOGON.EXE",
                                      "LSASS.EXE",   "EXPLORER.EXE", "SMSS.EXE",   "SERVICES.EXE"};

// A name the listing answers exactly: printable ASCII (whose case the file system folds
// as we do), no separator or stream, nothing the file system would trim. Any other name
// is opened in the folder, as the file system alone can say what it finds.
bool ListingAnswers(const std::string& name)
{
    if (name.empty() || name == "." || name == ".." || name.back() == '.' || name.back() == ' ')
        return false;
    for (char c : name)
    {
        unsigned char b = static_cast<unsigned char>(c);
        if (b < 0x20 || b >= 0x7F || c == '/' || c == '\\' || c == ':')
            return false;
    }
    return true;
}

}  // namespace

CFileRowGuards::CFileRowGuards(const ScannerFolders& folders) : m_folders(folders) {}

void CFileRowGuards::ReadSystemFolders()
{
    if (m_systemFoldersRead)
        return;
    m_systemFoldersRead = true;
    if (!m_folders.windows.empty())
        m_windows = ComparableFolder(m_folders.windows);
    if (!m_folders.system.empty())
        m_system = ComparableFolder(m_folders.system);
    // Its twin of the other kind holds genuine system files just the same.
    if (!m_folders.systemWow64.empty())
        m_systemWow64 = ComparableFolder(m_folders.systemWow64);
}

void CFileRowGuards::ReadDllcache()
{
    if (m_dllcache != Dllcache::Unread)
        return;
    std::string folder = m_folders.system + "/dllcache";
    DWORD attributes = GetFileAttributesA(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
    {
        m_dllcache = Dllcache::Absent;
        return;
    }
    FindResult listed = ForEachFile(folder, "*", [this](const WIN32_FIND_DATAA& entry) {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        {
            m_dllcacheNames.insert(UpperCaseCp949(entry.cFileName));
            if (entry.cAlternateFileName[0])
                m_dllcacheNames.insert(UpperCaseCp949(entry.cAlternateFileName));
        }
        return true;
    });
    m_dllcache = listed == FindResult::Failed ? Dllcache::Unlisted : Dllcache::Listed;
}

bool CFileRowGuards::InDllcache(const std::string& upper)
{
    ReadDllcache();
    if (m_dllcache == Dllcache::Absent)
        return false;
    if (m_dllcache == Dllcache::Listed && ListingAnswers(upper))
        return m_dllcacheNames.count(upper) != 0;
    return OpensForReading(m_folders.system + "/dllcache/" + upper);
}

bool CFileRowGuards::IsProtectedName(const std::string& fileName)
{
    std::string upper = UpperCased(fileName);
    if (InDllcache(upper))
        return true;
    // Either test protects: an empty dllcache folder must not unprotect these.
    for (const char* name : ProtectedNames)
        if (upper == name)
            return true;
    return false;
}

bool CFileRowGuards::IsProtectedPath(const std::string& path)
{
    std::string full = LongFullPath(path);
    size_t cut = full.find_last_of('\\');
    if (full.empty() || cut == std::string::npos || cut + 1 == full.size())
        return false;
    std::string folder = ComparableFolder(full.substr(0, cut + 1));
    if (folder.empty())
        return false;
    ReadSystemFolders();
    for (const std::string* system : {&m_windows, &m_system, &m_systemWow64})
        if (!system->empty() && folder == *system)
            return IsProtectedName(full.substr(cut + 1));
    return false;
}

bool CFileRowGuards::IsBelowSystemFolders(const std::string& path)
{
    std::string folder = ComparableFolder(path);
    if (folder.empty())
        return false;
    ReadSystemFolders();
    for (const std::string* system : {&m_windows, &m_system, &m_systemWow64})
        if (!system->empty() && folder.compare(0, system->size() + 1, *system + "\\") == 0)
            return true;
    return false;
}

const std::vector<std::string>& CFileRowGuards::ProtectedFolders()
{
    if (!m_protectedFoldersRead)
    {
        m_protectedFolders = ::ProtectedFolders();
        m_protectedFoldersRead = true;
    }
    return m_protectedFolders;
}
