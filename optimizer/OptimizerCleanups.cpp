// The last phase of a run: traces of use the user ticked, then the start-up entries.
#include "optimizer/Optimizer.h"
#include "optimizer/OptimizerTexts.h"

#include "platform/RefusedCleanupFolder.h"
#include "platform/DeleteFilesMatching.h"
#include "platform/FindFiles.h"
#include "platform/ProtectedFolders.h"
#include "optimizer/DeleteByShell.h"
#include "registry/DeleteKeyTree.h"
#include "platform/Links.h"
#include "optimizer/OsVersionCode.h"
#include "registry/RegDwordValue.h"
#include "registry/RegistryKey.h"
#include "optimizer/RunStrings.h"
#include "startup/StartProgManager.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <string>
#include <vector>

namespace {

const int StepCount = 11;

std::string WithoutTrailingBackslash(std::string path)
{
    while (path.size() > 3 && path.back() == '\\')
        path.pop_back();
    return path;
}

std::string SystemFolder(UINT(WINAPI* query)(LPSTR, UINT))
{
    char path[MAX_PATH] = {};
    UINT length = query(path, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::string(path) : std::string();
}

}  // namespace

int COptimizer::RunAdditionalCleanups(OptimizeRunParams& params, int kind, double from, double to)
{
    const double d = to - from;
    // The long loops ask IsStopRequested, which reads the run's flag.
    m_stop = &params.stop;
    ShowProgressPage(params, 4);
    ReportProgress(params, kind, from, CleanupsBusyStep);
    Log(params, from, CleanupsStartLog);
    try
    {
        for (int i = 0; i < StepCount; ++i)
        {
            double p = from + static_cast<double>(i) / StepCount * d;
            if (CheckStop(params, p))
                return 1;
            if (i != 10 && !ItemTicked(params.items, i))
                continue;
            switch (i)
            {
            case 1:
                Sleep(1000);
                break;
            case 4:
                CleanUrlHistory(params, p, p + d / StepCount * 0.5);
                break;
            case 5:
                CleanRegistryList(params, p, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU",
                                  RunListClearedLog);
                break;
            case 6:
                CleanRecentDocuments(params, p);
                break;
            case 7:
                CleanMediaPlayerLists();
                break;
            case 8:
                CleanTempFolder(params, p);
                break;
            case 9:
                CleanRecycleBin(params, p);
                break;
            case 10:
                CleanStartupEntries(params, p);
                CleanPrefetch();
                break;
            default:
                break;
            }
        }
    }
    catch (...)
    {
        // Any failure inside a step ends the steps; the phase still closes normally.
    }
    Log(params, to, CleanupsDoneLog);
    ReportProgress(params, kind, to, CleanupsDoneStep);
    return 0;
}

void COptimizer::CleanUrlHistory(OptimizeRunParams& params, double position, double typedPosition)
{
    int result = ClearUrlCache(false, false, true);
    if (result == 0)
        Log(params, position, UrlHistoryClearedLog);
    else if (params.stop == 0)
        Log(params, position, UrlHistoryFailedLog);
    CleanRegistryList(params, typedPosition, "Software\\Microsoft\\Internet Explorer\\TypedURLs", TypedUrlsClearedLog);
}

void COptimizer::CleanRegistryList(OptimizeRunParams& params, double position, const char* path, const char* line)
{
    CRegistryKey key(nullptr);
    if (key.Open(HKEY_CURRENT_USER, path))
        key.DeleteAllValues();
    key.Close();
    Log(params, position, line);
}

void COptimizer::CleanRecentDocuments(OptimizeRunParams& params, double position)
{
    SHAddToRecentDocs(SHARD_PATHA, nullptr);
    Log(params, position, RecentDocumentsClearedLog);
}

void COptimizer::CleanMediaPlayerLists()
{
    CRegDwordValue disableMru("Software\\Microsoft\\MediaPlayer\\Preferences\\DisableMRU", 0xFFFFFFFF, false,
                              HKEY_CURRENT_USER);
    // Only a setting the player has written is turned on; an absent one stays absent.
    if (disableMru.IsRead() && disableMru.Value() != 0xFFFFFFFF)
    {
        disableMru.Assign(1);
        disableMru.Write();
    }
    DeleteKeyTree(HKEY_CURRENT_USER, "Software\\Microsoft\\MediaPlayer\\Player\\RecentFileList");
    DeleteKeyTree(HKEY_CURRENT_USER, "Software\\Microsoft\\MediaPlayer\\Player\\RecentURLList");
}

void COptimizer::CleanTempFolder(OptimizeRunParams& params, double position)
{
    char temp[MAX_PATH] = {};
    DWORD length = GetTempPathA(MAX_PATH, temp);
    std::string folder = length > 0 && length < MAX_PATH ? WithoutTrailingBackslash(temp) : std::string();
    if (folder.empty() || IsRefusedCleanupFolder(folder, ProtectedFolders()))
    {
        Log(params, position, TempFolderUnknownLog);
        return;
    }
    bool stopped = false;
    FindResult listed = ForEachFile(folder, "*.*", [&](const WIN32_FIND_DATAA& found) {
        if (found.cFileName[0] == '.')
            return true;
        if (IsStopRequested())
        {
            stopped = true;
            return false;
        }
        std::string path = folder + "\\" + found.cFileName;
        // A link goes as a link; a folder goes only once no link is left inside it,
        // because the shell's delete follows links into their targets.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
            RemoveLinkOnly(path);
        else if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || RemoveLinksBelow(path))
            DeleteByShell(path.c_str(), true);
        return true;
    });
    if (listed == FindResult::Failed)
    {
        Log(params, position, TempFolderOpenFailedLog);
        return;
    }
    if (stopped)
        return;
    Log(params, position, TempFolderEmptiedLog);
}

void COptimizer::CleanRecycleBin(OptimizeRunParams& params, double position)
{
    HRESULT hr = SHEmptyRecycleBinA(nullptr, nullptr, SHERB_NOCONFIRMATION | SHERB_NOPROGRESSUI | SHERB_NOSOUND);
    Log(params, position, SUCCEEDED(hr) ? RecycleBinEmptiedLog : RecycleBinFailedLog);
}

void COptimizer::CleanStartupEntries(OptimizeRunParams& params, double position)
{
    m_startupExamined = 0;
    int removed = 0;
    size_t kept = 0;
    try
    {
        CStartProgManager manager;
        manager.Clean(m_startupExamined, removed);
        kept = manager.KeptUnrestorable().size();
    }
    catch (...)
    {
        return;
    }
    m_startupRemaining = m_startupExamined - removed;
    Log(params, position, StartupCleanedLog);
    if (kept > 0)
    {
        std::string line = StartupKeptLogStart + std::to_string(kept) + StartupKeptLogEnd;
        Log(params, position, line.c_str());
    }
}

void COptimizer::CleanPrefetch()
{
    if (GetOsVersionCode() != OsCodeLaterNt)
        return;
    std::string windows = SystemFolder(GetWindowsDirectoryA);
    if (!windows.empty())
        DeleteFilesMatching((WithoutTrailingBackslash(windows) + "\\Prefetch").c_str(), "*.pf");
}
