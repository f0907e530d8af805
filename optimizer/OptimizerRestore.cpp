// The restore: puts back what the backup of the oldest run recorded.
#include "optimizer/Optimizer.h"

#include "platform/Cp949Text.h"
#include "platform/FileExists.h"
#include "platform/MessageBox.h"
#include "platform/ProgramDir.h"
#include "platform/ShellFolders.h"
#include "optimizer/OptimizerTexts.h"
#include "optimizer/OsVersionCode.h"
#include "optimizer/RegExportReader.h"
#include "optimizer/RestoreCheck.h"
#include "registry/RegistryKey.h"
#include "registry/RootKeyFromName.h"
#include "optimizer/RunAndWait.h"
#include "optimizer/ServiceList.h"
#include "optimizer/ServiceStartType.h"
#include "optimizer/WorkingFiles.h"
#include "registry/SplitKeyName.h"
#include "startup/StartProgManager.h"
#include "store/DbException.h"
#include "store/FileBytes.h"
#include "store/SealedContainer.h"

#include <windows.h>

#include <exception>
#include <set>
#include <vector>

namespace {

void SetBar(IProgressBar* bar, int position)
{
    if (bar)
        bar->SetBarPosition(position);
}

}  // namespace

bool COptimizer::RestoreSystem(IProgressBar* bar, int& stop)
{
    m_stop = &stop;
    bool notCompleted = true;
    if (OpenOptimizerDb())
    {
        // A first run whose row was lost is still the oldest run (mode 1: the page's
        // only mode; the restore keeps no row).
        RecordUnrecordedBackups(1);
        notCompleted = RestoreBackup(bar, stop) == 1;
    }
    CloseOptimizerDb();
    // The restore changes nothing in the database: the copy is not sealed back.
    if (!m_workingCopy.empty())
        DeleteFileA(m_workingCopy.c_str());
    m_workingCopy.clear();
    return notCompleted || stop != 0;
}

int COptimizer::RestoreBackup(IProgressBar* bar, int& stop)
{
    m_stop = &stop;
    m_differences.clear();
    SetBar(bar, 0);
    std::string workFolder = InternetCacheFolder();
    std::string regName;
    BackupTexts texts;
    std::vector<std::string> listed;
    try
    {
        std::string svcName;
        if (!FindOldestBackupPair(regName, svcName))
            return 1;
        CWorkingFiles work(workFolder, regName, svcName);
        // Nothing is deleted before the whole backup reads as an export.
        if (!UnsealWorkingCopies(regName, svcName, work) || !ReadWorkingCopies(work, texts))
            return 1;
        listed = ListedKeys();
        if (!DeleteHeldKeys(listed, texts.held, stop))
            return 1;
        if (!ImportRegistryBackup(work, regName, texts, stop))
            return 1;
        SetBar(bar, 50);
        if (!RestoreServiceStartTypes(texts.services, bar, stop))
            return 1;
    }
    catch (const CDbException&)
    {
        ShowMessageBox(nullptr, SystemErrorText, OptimizerCaption, MB_OK | MB_ICONINFORMATION);
        return 1;
    }

    RestoreStartupEntries();
    ImportFullHives(bar);
    SetBar(bar, 100);
    // Last, so that it sees what every step left.
    CheckRestoredState(regName, texts, listed);
    return 0;
}

bool COptimizer::FindOldestBackupPair(std::string& regName, std::string& svcName)
{
    CDbQuery runs = m_db.ExecuteQuery("select * from OptimizeRunInfo order by RunID asc;");
    if (runs.IsEof())
    {
        ShowMessageBox(nullptr, RestoreNoBackupText, OptimizerCaption, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    regName = runs.FieldString("RegBackupFileName");
    svcName = runs.FieldString("SvcBackupFileName");
    return true;
}

bool COptimizer::UnsealWorkingCopies(const std::string& regName, const std::string& svcName, const CWorkingFiles& work)
{
    std::string backup = std::string(ProgramDir) + "\\SystemBackup\\";
    return Unseal((backup + regName).c_str(), work.Registry().c_str()) &&
           Unseal((backup + svcName).c_str(), work.Services().c_str());
}

bool COptimizer::ReadWorkingCopies(const CWorkingFiles& work, BackupTexts& texts)
{
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes(work.Registry().c_str(), bytes))
        return false;
    texts.registry.assign(bytes.begin(), bytes.end());
    if (!ReadFileBytes(work.Services().c_str(), bytes))
        return false;
    texts.services.assign(bytes.begin(), bytes.end());
    // The strict reader, not a look at the first line: a backup it refuses is one the
    // restore cannot know to be whole.
    RegExportText read = ReadRegExport(texts.registry);
    if (!read.ok)
        return false;
    texts.held.clear();
    for (const RegExportKey& key : read.keys)
        texts.held.insert(UpperCaseCp949(key.fullName));
    return FileExists(RegeditPath().c_str());
}

std::vector<std::string> COptimizer::ListedKeys()
{
    std::vector<std::string> listed;
    CDbQuery keys = m_db.ExecuteQuery("select * from OptimizeRegistryInfo;");
    for (; !keys.IsEof(); keys.NextRow())
        listed.push_back(keys.FieldString("Reg_KeyName"));
    keys.Finalize();
    return listed;
}

// Only a key the backup holds is deleted: the table may have changed since the backup
// was made, and a key the backup lacks would be gone with nothing to put back.
bool COptimizer::DeleteHeldKeys(const std::vector<std::string>& listed, const std::set<std::string>& held, int& stop)
{
    for (const std::string& name : listed)
    {
        PumpMessages();
        if (stop)
            return false;
        std::string rootName, path;
        if (!SplitKeyName(name, rootName, path) || !held.count(UpperCaseCp949(name)))
            continue;
        HKEY root = RootKeyFromName(rootName);
        if (!root)
            continue;
        CRegistryKey key;
        if (key.Open(root, path.c_str()))
            key.DeleteKey(root, path.c_str());
    }
    return true;
}

bool COptimizer::ImportRegistryBackup(CWorkingFiles& work, const std::string& regName, const BackupTexts& texts,
                                      int& stop)
{
    DWORD exitCode = 0;
    if (RunAndWait(RegeditCommand().c_str(), ("/s \"" + work.Registry() + "\"").c_str(), &exitCode) != 0)
    {
        work.Drop();
        ShowMessageBox(nullptr, RestoreRegistryFailedText, OptimizerCaption, MB_OK | MB_ICONINFORMATION);
        stop = 1;
        return false;
    }
    // regedit says little (Wine's always ends with 0): what the import left out is
    // read back from the registry. The restore goes on; its report says so.
    std::vector<RestoreDifference> missing;
    std::string error;
    CompareWithBackup(texts.registry, std::string(), std::vector<std::string>(), false, missing, error);
    if (exitCode != 0)
        m_differences.push_back({regName, "", CheckImportedWord, CheckImportExitStart + std::to_string(exitCode)});
    else if (!missing.empty())
        m_differences.push_back({regName, "", CheckImportedWord,
                                 CheckImportMissingStart + std::to_string(missing.size()) + CheckImportMissingEnd});
    return true;
}

bool COptimizer::RestoreServiceStartTypes(const std::string& serviceList, IProgressBar* bar, int& stop)
{
    if (GetOsVersionCode() < OsCodeNt4)
    {
        SetBar(bar, 100);
        SetBar(bar, 95);
        return true;
    }
    // No file or no count: nothing to set; reading stops at the first bad line.
    ServiceList list = ParseServiceList(serviceList);
    for (size_t i = 0; list.hasCount && i < list.entries.size(); ++i)
    {
        PumpMessages();
        if (stop)
            return false;
        SetServiceStartType(list.entries[i].name.c_str(), list.entries[i].startType);
        SetBar(bar, static_cast<int>((i + 1) / list.count * 45 + 50));
    }
    return true;
}

int COptimizer::CheckBackup()
{
    m_differences.clear();
    int result = 1;
    if (OpenOptimizerDb())
    {
        try
        {
            RecordUnrecordedBackups(1);
            std::string regName, svcName;
            if (FindOldestBackupPair(regName, svcName))
            {
                CWorkingFiles work(InternetCacheFolder(), regName, svcName);
                if (UnsealWorkingCopies(regName, svcName, work))
                {
                    BackupTexts texts;
                    ReadWorkingCopies(work, texts);
                    work.Drop();
                    CheckRestoredState(regName, texts, ListedKeys());
                    result = 0;
                }
            }
        }
        catch (const CDbException&)
        {
            ShowMessageBox(nullptr, SystemErrorText, OptimizerCaption, MB_OK | MB_ICONINFORMATION);
        }
    }
    CloseOptimizerDb();
    // Nothing is changed: the database copy is not sealed back.
    if (!m_workingCopy.empty())
        DeleteFileA(m_workingCopy.c_str());
    m_workingCopy.clear();
    return result;
}

void COptimizer::CheckRestoredState(const std::string& regName, const BackupTexts& texts,
                                    const std::vector<std::string>& listed)
{
    // The listed keys the restore deletes: those the backup holds.
    std::vector<std::string> deleted;
    for (const std::string& name : listed)
        if (texts.held.count(UpperCaseCp949(name)))
            deleted.push_back(name);
    std::string error;
    try
    {
        if (!CompareWithBackup(texts.registry, texts.services, deleted, GetOsVersionCode() >= OsCodeNt4, m_differences,
                               error))
            m_differences.push_back({regName, "", CheckUnreadableWord, error});
    }
    catch (const std::exception& failure)
    {
        // The restore itself has ended; only the comparison is missing, and that is said.
        m_differences.push_back({regName, "", CheckNotComparedWord, failure.what()});
    }
}

void COptimizer::RestoreStartupEntries()
{
    CStartProgManager startup;
    startup.Restore();
}
