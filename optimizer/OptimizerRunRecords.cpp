// Runs whose OptimizeRunInfo row was lost: their backups are recorded again.
#include "optimizer/Optimizer.h"
#include "platform/FindFiles.h"

#include "platform/ProgramDir.h"
#include "optimizer/BackupNames.h"
#include "store/DbException.h"
#include "store/SealedContainer.h"

#include <windows.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<std::string> RegistryBackupNames(const std::string& folder)
{
    return FileNamesIn(folder, "SysRegBackup_*.reg");
}

}  // namespace

// A run's row lives in the working copy until the seal-back; when that fails (or the
// insert did) the sealed pair in SystemBackup is all that is left of it. Such pairs are
// recorded again here, oldest first and before the run records its own row, so the
// oldest backup keeps the lowest RunID and the restore still finds the state before
// the first run. Backups are never overwritten (see BackupSystem), so a pair found
// here is the one its run wrote.
void COptimizer::RecordUnrecordedBackups(int mode)
{
    std::string folder = std::string(ProgramDir) + "\\SystemBackup";
    std::vector<std::string> names = RegistryBackupNames(folder);
    if (names.empty())
        return;
    // The stamp sorts as the time does.
    std::sort(names.begin(), names.end());
    try
    {
        std::set<std::string> recorded;
        for (CDbQuery rows = m_db.ExecuteQuery("select RegBackupFileName from OptimizeRunInfo;"); !rows.IsEof();
             rows.NextRow())
            recorded.insert(rows.FieldString(0));
        for (const std::string& regName : names)
        {
            std::string svcName, runTime;
            if (recorded.count(regName) || !ParseRegBackupName(regName, svcName, runTime))
                continue;
            // Only a pair the restore can use: both files, both readable.
            if (!ContainerReadable((folder + "\\" + regName).c_str()) ||
                !ContainerReadable((folder + "\\" + svcName).c_str()))
                continue;
            CDbStatement insert = m_db.PrepareStatement(
                "insert into OptimizeRunInfo(RunTime, Mode, Status, RegBackupFileName, SvcBackupFileName) "
                "Values(?, ?, 1, ?, ?);");
            insert.BindText(1, runTime.c_str());
            insert.BindInt(2, mode);
            insert.BindText(3, regName.c_str());
            insert.BindText(4, svcName.c_str());
            insert.Execute();
        }
    }
    catch (const CDbException&)
    {
        // The phases meet the same database and report it.
    }
}
