// The restore: puts back what the backup of the oldest run recorded.
#include "optimizer/Optimizer.h"

#include "platform/FileExists.h"
#include "platform/MessageBox.h"
#include "platform/ProgramDir.h"
#include "platform/ShellFolders.h"
#include "optimizer/OptimizerTexts.h"
#include "optimizer/OsVersionCode.h"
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

#include <vector>

namespace {

void SetBar(IProgressBar* bar, int position)
{
    if (bar)
        bar->SetBarPosition(position);
}

bool StartsWithRegedit4(const std::string& path)
{
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes(path.c_str(), bytes))
        return false;
    static const char head[] = "REGEDIT4";
    return bytes.size() >= sizeof(head) - 1 && std::equal(head, head + sizeof(head) - 1, bytes.begin());
}

std::string ReadText(const std::string& path)
{
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes(path.c_str(), bytes))
        return std::string();
    return std::string(bytes.begin(), bytes.end());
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
    try
    {
        std::string regName, svcName;
        if (!FindOldestBackupPair(regName, svcName))
            return 1;
        CWorkingFiles work(workFolder, regName, svcName);
        // Nothing is deleted before the backup is known to be importable.
        if (!UnsealWorkingCopies(regName, svcName, work) || !WorkingCopiesImportable(work))
            return 1;
        if (!DeleteListedKeys(stop))
            return 1;
        if (!ImportRegistryBackup(work, stop))
            return 1;
        SetBar(bar, 50);
        if (!RestoreServiceStartTypes(work, bar, stop))
            return 1;
        CheckRestoredState(regName, work);
    }
    catch (const CDbException&)
    {
        ShowMessageBox(nullptr, SystemErrorText, OptimizerCaption, MB_OK | MB_ICONINFORMATION);
        return 1;
    }

    RestoreStartupEntries();
    ImportFullHives(bar);
    SetBar(bar, 100);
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

bool COptimizer::WorkingCopiesImportable(const CWorkingFiles& work)
{
    return FileExists(work.Registry().c_str()) && FileExists(work.Services().c_str()) &&
           StartsWithRegedit4(work.Registry()) && FileExists(RegeditPath().c_str());
}

bool COptimizer::DeleteListedKeys(int& stop)
{
    CDbQuery keys = m_db.ExecuteQuery("select * from OptimizeRegistryInfo;");
    for (; !keys.IsEof(); keys.NextRow())
    {
        PumpMessages();
        if (stop)
            return false;
        std::string rootName, path;
        if (!SplitKeyName(keys.FieldString("Reg_KeyName"), rootName, path))
            continue;
        HKEY root = RootKeyFromName(rootName);
        if (!root)
            continue;
        CRegistryKey key;
        if (key.Open(root, path.c_str()))
            key.DeleteKey(root, path.c_str());
    }
    keys.Finalize();
    return true;
}

bool COptimizer::ImportRegistryBackup(CWorkingFiles& work, int& stop)
{
    if (RunAndWait(RegeditCommand().c_str(), ("/s \"" + work.Registry() + "\"").c_str()) == 0)
        return true;
    work.Drop();
    ShowMessageBox(nullptr, RestoreRegistryFailedText, OptimizerCaption, MB_OK | MB_ICONINFORMATION);
    stop = 1;
    return false;
}

bool COptimizer::RestoreServiceStartTypes(const CWorkingFiles& work, IProgressBar* bar, int& stop)
{
    if (GetOsVersionCode() < OsCodeNt4)
    {
        SetBar(bar, 100);
        SetBar(bar, 95);
        return true;
    }
    // No file or no count: nothing to set; reading stops at the first bad line.
    ServiceList list = ParseServiceList(ReadText(work.Services()));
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
                    CheckRestoredState(regName, work);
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

void COptimizer::CheckRestoredState(const std::string& regName, const CWorkingFiles& work)
{
    std::vector<std::string> listed;
    try
    {
        CDbQuery keys = m_db.ExecuteQuery("select distinct Reg_KeyName from OptimizeRegistryInfo;");
        for (; !keys.IsEof(); keys.NextRow())
            listed.push_back(keys.FieldString(0));
    }
    catch (const CDbException&)
    {
        // The listed keys were read once already; without them only the values are compared.
        listed.clear();
    }
    std::string error;
    if (!CompareWithBackup(ReadText(work.Registry()), ReadText(work.Services()), listed,
                           GetOsVersionCode() >= OsCodeNt4, m_differences, error))
        m_differences.push_back({regName, "", CheckUnreadableWord, error});
}

void COptimizer::RestoreStartupEntries()
{
    CStartProgManager startup;
    startup.Restore();
}
