// The backup phase of a run: what the restore needs to put the system back.
#include "optimizer/Optimizer.h"
#include "optimizer/OptimizerTexts.h"

#include "platform/Clock.h"
#include "platform/FileExists.h"
#include "platform/ProgramDir.h"
#include "platform/ShellFolders.h"
#include "optimizer/BackupNames.h"
#include "optimizer/ExportKey.h"
#include "optimizer/OsVersionCode.h"
#include "registry/RegStringValue.h"
#include "optimizer/ServiceHandle.h"
#include "optimizer/ServiceList.h"
#include "optimizer/ServiceStartType.h"
#include "registry/SplitKeyName.h"
#include "optimizer/WorkingFiles.h"
#include "store/DbException.h"
#include "store/SealedContainer.h"

#include <windows.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

std::string BackupFolder()
{
    return std::string(ProgramDir) + "\\SystemBackup";
}

void CopyWallpaperSettings()
{
    CRegStringValue original("Control Panel\\Desktop\\OriginalWallpaper", "", false, HKEY_CURRENT_USER);
    CRegStringValue wallpaper("Control Panel\\Desktop\\Wallpaper", "", false, HKEY_CURRENT_USER);
    std::string originalText = original.Read();
    std::string wallpaperText = wallpaper.Read();
    CRegStringValue("Software\\ZELKO\\OriginalWallpaper", "", false, HKEY_CURRENT_USER).Assign(originalText);
    CRegStringValue("Software\\ZELKO\\Wallpaper", "", false, HKEY_CURRENT_USER).Assign(wallpaperText);
}

bool WriteText(FILE* file, const std::string& text)
{
    return std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

// Every Win32 service in every state; the key names in enumeration order.
std::vector<std::string> EnumerateServiceNames(SC_HANDLE manager)
{
    std::vector<unsigned char> buffer(sizeof(ENUM_SERVICE_STATUSA));
    DWORD needed = 0;
    DWORD count = 0;
    DWORD resume = 0;
    BOOL ok = EnumServicesStatusA(manager, SERVICE_WIN32, SERVICE_STATE_ALL,
                                  reinterpret_cast<ENUM_SERVICE_STATUSA*>(buffer.data()),
                                  static_cast<DWORD>(buffer.size()), &needed, &count, &resume);
    if (!ok || GetLastError() == ERROR_MORE_DATA)
    {
        buffer.assign(needed + sizeof(ENUM_SERVICE_STATUSA), 0);
        resume = 0;
        count = 0;
        EnumServicesStatusA(manager, SERVICE_WIN32, SERVICE_STATE_ALL,
                            reinterpret_cast<ENUM_SERVICE_STATUSA*>(buffer.data()), static_cast<DWORD>(buffer.size()),
                            &needed, &count, &resume);
    }
    std::vector<std::string> names;
    const ENUM_SERVICE_STATUSA* entries = reinterpret_cast<const ENUM_SERVICE_STATUSA*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        names.push_back(entries[i].lpServiceName ? entries[i].lpServiceName : "");
    return names;
}

}  // namespace

int COptimizer::BackupSystem(OptimizeRunParams& params, int kind, double from, double to)
{
    const double d = to - from;
    const char* busyText = BackupBusyStep;
    ShowProgressPage(params, 1);
    ReportProgress(params, kind, from, busyText);
    CreateDirectoryA(BackupFolder().c_str(), nullptr);
    ExportFullHives();
    ReportProgress(params, kind, from, busyText);
    CopyWallpaperSettings();

    std::string workFolder = InternetCacheFolder();
    struct tm now = LocalTimeNow();
    char stamp[64];
    char runTime[64];
    std::strftime(stamp, sizeof(stamp), "%Y_%m_%d_%H_%M_%S", &now);
    std::strftime(runTime, sizeof(runTime), "%Y-%m-%d %H:%M:%S", &now);
    const std::string regName = RegBackupName(stamp);
    const std::string svcName = SvcBackupName(stamp);
    CWorkingFiles work(workFolder, regName, svcName);
    std::string regSealed = BackupFolder() + "\\" + regName;
    std::string svcSealed = BackupFolder() + "\\" + svcName;

    DeleteFileA(work.Registry().c_str());
    if (ExportListedKeys(params, work.Registry(), from, d) != 0)
        return 1;
    Log(params, from + d * 0.5, BackupRegistryDoneLog);
    if (SealRegistryBackup(params, work, regSealed, svcSealed) != 0)
        return 1;
    if (WriteServiceBackup(params, work, svcSealed, from, d) != 0)
        return 1;
    RecordRun(runTime, regName, svcName, params.mode);
    Log(params, to, BackupServicesDoneLog);
    ReportProgress(params, kind, to, BackupDoneStep);
    return 0;
}

// A backup that cannot be sealed cannot be restored: the run must not go on.
int COptimizer::FailBackup(OptimizeRunParams& params, const char* line)
{
    Log(params, -1.0, line);
    params.stop = 1;
    return 1;
}

// The listed keys, each distinct key once.
int COptimizer::ExportListedKeys(OptimizeRunParams& params, const std::string& regWork, double from, double d)
{
    int leftOut = 0;
    try
    {
        int n = m_db.ExecuteScalar("select count(*) from OptimizeRegistryInfo;");
        CDbQuery rows = m_db.ExecuteQuery("select * from OptimizeRegistryInfo group by Reg_KeyName;");
        for (int i = 0; !rows.IsEof(); ++i, rows.NextRow())
        {
            double share = n > 0 ? d * 0.5 / n : 0;
            if (CheckStop(params, from + i * share))
                return 1;
            std::string rootName, path;
            if (SplitKeyName(rows.FieldString("Reg_KeyName"), rootName, path))
            {
                int keyLeftOut = ExportKey(rootName.c_str(), path.c_str(), regWork.c_str());
                // A backup missing what it could not write must not be sealed as whole.
                if (keyLeftOut == ExportFailed)
                    return FailBackup(params, BackupRegistryFailedLog);
                leftOut += keyLeftOut;
            }
            ReportProgress(params, 5, from + (i + 1) * share, "");
        }
    }
    catch (const CDbException&)
    {
        ShowSystemError();
    }
    if (leftOut > 0)
    {
        // Names with a line break cannot stand in the text; the user learns what the backup lacks.
        std::string line = BackupLeftOutLogStart + std::to_string(leftOut) + BackupLeftOutLogEnd;
        Log(params, -1.0, line.c_str());
    }
    return 0;
}

int COptimizer::SealRegistryBackup(OptimizeRunParams& params, const CWorkingFiles& work, const std::string& regSealed,
                                   const std::string& svcSealed)
{
    if (!FileExists(work.Registry().c_str()))
    {
        // No listed key had a known root: the backup still is a file regedit reads.
        if (FILE* empty = std::fopen(work.Registry().c_str(), "wb"))
        {
            WriteText(empty, "REGEDIT4\r\n");
            std::fclose(empty);
        }
    }
    // A pair of the same stamp (a clock set back) may be the only record of an earlier
    // run whose row was lost: never overwrite it.
    if (FileExists(regSealed.c_str()) || FileExists(svcSealed.c_str()) ||
        !Seal(work.Registry().c_str(), regSealed.c_str()))
        return FailBackup(params, BackupRegistryFailedLog);
    DeleteFileA(work.Registry().c_str());
    return 0;
}

// Start types of every service.
int COptimizer::WriteServiceBackup(OptimizeRunParams& params, const CWorkingFiles& work, const std::string& svcSealed,
                                   double from, double d)
{
    FILE* svcFile = std::fopen(work.Services().c_str(), "wb");
    if (!svcFile)
        return FailBackup(params, BackupServicesFailedLog);
    bool written = true;
    if (GetOsVersionCode() > OsCodeWinMe)
    {
        CServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ENUMERATE_SERVICE));
        if (!manager.Get())
        {
            std::fclose(svcFile);
            return FailBackup(params, BackupServicesFailedLog);
        }
        std::vector<std::string> names = EnumerateServiceNames(manager.Get());
        double count = static_cast<double>(names.size());
        written = WriteText(svcFile, ServiceListCountLine(static_cast<int>(names.size())));
        for (size_t i = 0; i < names.size(); ++i)
        {
            if (CheckStop(params, from + (i / count + 1) * d * 0.5))
            {
                std::fclose(svcFile);
                return 1;
            }
            written = WriteText(svcFile, ServiceListLine(names[i], GetServiceStartType(names[i].c_str()))) && written;
            ReportProgress(params, 5, from + ((i + 1) / count + 1) * d * 0.5, "");
        }
    }
    written = std::fclose(svcFile) == 0 && written;
    if (!written || !Seal(work.Services().c_str(), svcSealed.c_str()))
        return FailBackup(params, BackupServicesFailedLog);
    DeleteFileA(work.Services().c_str());
    return 0;
}

// The run row names both sealed files; bound parameters carry the texts.
void COptimizer::RecordRun(const char* runTime, const std::string& regName, const std::string& svcName, int mode)
{
    try
    {
        CDbStatement insert = m_db.PrepareStatement(
            "insert into OptimizeRunInfo(RunTime, Mode, Status, RegBackupFileName, SvcBackupFileName) "
            "Values(?, ?, 1, ?, ?);");
        insert.BindText(1, runTime);
        insert.BindInt(2, mode);
        insert.BindText(3, regName.c_str());
        insert.BindText(4, svcName.c_str());
        insert.Execute();
        CDbQuery last = m_db.ExecuteQuery("select max(RunID) from OptimizeRunInfo;");
        if (!last.IsEof() && !last.IsFieldNull(0))
            m_runId = last.FieldInt(0);
    }
    catch (const CDbException&)
    {
        ShowSystemError();
    }
}
