// The restore: puts back what the backup of the oldest run recorded.
#include "optimizer/Optimizer.h"

#include "platform/FileExists.h"
#include "platform/MessageBox.h"
#include "platform/ProgramDir.h"
#include "platform/ShellFolders.h"
#include "optimizer/OptimizerTexts.h"
#include "optimizer/OsVersionCode.h"
#include "registry/RegistryKey.h"
#include "registry/RootKeyFromName.h"
#include "optimizer/RunAndWait.h"
#include "optimizer/ServiceList.h"
#include "optimizer/ServiceStartType.h"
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
    SetBar(bar, 0);
    std::string workFolder = InternetCacheFolder();
    std::string regWork, svcWork;
    auto dropWorkingFiles = [&]() {
        if (!regWork.empty())
            DeleteFileA(regWork.c_str());
        if (!svcWork.empty())
            DeleteFileA(svcWork.c_str());
    };
    try
    {
        std::string regName, svcName;
        {
            CDbQuery runs = m_db.ExecuteQuery("select * from OptimizeRunInfo order by RunID asc;");
            if (runs.IsEof())
            {
                ShowMessageBox(nullptr, RestoreNoBackupText, OptimizerCaption, MB_OK | MB_ICONINFORMATION);
                return 1;
            }
            regName = runs.FieldString("RegBackupFileName");
            svcName = runs.FieldString("SvcBackupFileName");
        }
        std::string backup = std::string(ProgramDir) + "\\SystemBackup\\";
        regWork = workFolder + "\\" + regName;
        svcWork = workFolder + "\\" + svcName;
        if (!Unseal((backup + regName).c_str(), regWork.c_str()) ||
            !Unseal((backup + svcName).c_str(), svcWork.c_str()))
        {
            dropWorkingFiles();
            return 1;
        }
        // Nothing is deleted before the backup is known to be importable.
        if (!FileExists(regWork.c_str()) || !FileExists(svcWork.c_str()) || !StartsWithRegedit4(regWork) ||
            !FileExists(RegeditPath().c_str()))
        {
            dropWorkingFiles();
            return 1;
        }

        CDbQuery keys = m_db.ExecuteQuery("select * from OptimizeRegistryInfo;");
        for (; !keys.IsEof(); keys.NextRow())
        {
            PumpMessages();
            if (stop)
            {
                dropWorkingFiles();
                return 1;
            }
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

        if (RunAndWait(RegeditCommand().c_str(), ("/s \"" + regWork + "\"").c_str()) != 0)
        {
            dropWorkingFiles();
            ShowMessageBox(nullptr, RestoreRegistryFailedText, OptimizerCaption, MB_OK | MB_ICONINFORMATION);
            stop = 1;
            return 1;
        }
        SetBar(bar, 50);

        if (GetOsVersionCode() >= OsCodeNt4)
        {
            // No file or no count: nothing to set; reading stops at the first bad line.
            ServiceList list = ParseServiceList(ReadText(svcWork));
            for (size_t i = 0; list.hasCount && i < list.entries.size(); ++i)
            {
                PumpMessages();
                if (stop)
                {
                    dropWorkingFiles();
                    return 1;
                }
                SetServiceStartType(list.entries[i].name.c_str(), list.entries[i].startType);
                SetBar(bar, static_cast<int>((i + 1) / list.count * 45 + 50));
            }
        }
        else
        {
            SetBar(bar, 100);
            SetBar(bar, 95);
        }
        dropWorkingFiles();
    }
    catch (const CDbException&)
    {
        dropWorkingFiles();
        ShowMessageBox(nullptr, SystemErrorText, OptimizerCaption, MB_OK | MB_ICONINFORMATION);
        return 1;
    }

    CStartProgManager startup;
    startup.Restore();
    ImportFullHives(bar);
    SetBar(bar, 100);
    return 0;
}
