#include "update/SettingsStore.h"

#include "platform/FileExists.h"
#include "platform/ProgramDir.h"
#include "store/DbConnection.h"
#include "store/DbException.h"
#include "store/SealedContainer.h"
#include "store/TempNames.h"
#include "update/ConfigRowReader.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

const char HealedHistoryTableSql[] =
    "CREATE TABLE healed_history (id number(10) not null, result number(10) not null, date_time varchar(20) not "
    "null);";
const char HealedHistoryMarkSql[] = "INSERT INTO config VALUES(100,'1');";
const char HealedHistorySeedSql[] = "INSERT INTO healed_history VALUES(8431, -1, '2005-10-04 13:50:00');";

std::string ConfPath()
{
    return std::string(ProgramDir) + "\\db\\conf.xdb";
}

}  // namespace

bool LoadSettings(AppSettings& settings)
{
    settings = AppSettings();
    std::string sealed = ConfPath();
    std::string work = std::string(ProgramDir) + "\\temp\\conf.gdb";
    // A copy left by an earlier run must not stand in for the container.
    DeleteFileA(work.c_str());
    if (!Unseal(sealed.c_str(), work.c_str()) || !FileExists(work.c_str()))
        return false;

    bool loaded = false;
    CDbConnection db;
    try
    {
        db.Open(work.c_str(), 0);
        CConfigRowReader reader(settings);
        CDbQuery rows = db.ExecuteQuery("SELECT * FROM config ORDER BY conf_no ASC;");
        for (; !rows.IsEof(); rows.NextRow())
            reader.Add(rows.FieldString(0, ""), rows.FieldString(1, ""));
        rows.Finalize();
        loaded = true;
        if (reader.Created() == 0)
        {
            db.ExecuteStatement(HealedHistoryTableSql);
            db.ExecuteStatement(HealedHistoryMarkSql);
            db.ExecuteStatement(HealedHistorySeedSql);
        }
        db.Close();
        if (reader.Created() == 0)
            CommitWorkingCopy(sealed.c_str(), work.c_str(), "conf.xdb", "conf.new", ProgramDir);
    }
    catch (const CDbException&)
    {
        db.Close();
    }
    DeleteFileA(work.c_str());
    return loaded;
}

bool SaveSettings(const AppSettings& settings)
{
    std::string sealed = ConfPath();
    char work[MAX_PATH];
    MakeTimeTempName(work);
    if (!Unseal(sealed.c_str(), work))
        return false;
    // An unreadable container wrote no copy; an empty database must not replace it.
    if (!FileExists(work))
        return false;

    bool written = false;
    CDbConnection db;
    try
    {
        db.Open(work, 0);
        db.ExecuteStatement("begin transaction;");
        CDbStatement flag = db.PrepareStatement("UPDATE config SET conf_value=? WHERE conf_no=?;");
        for (int n = 1; n <= AppSettings::FlagCount; ++n)
        {
            char value[16];
            std::snprintf(value, sizeof(value), "%d", settings.Flag(n));
            flag.BindText(1, value);
            flag.BindInt(2, n);
            flag.Execute();
        }
        CDbStatement page = db.PrepareStatement("UPDATE config SET conf_value=? WHERE conf_no=15;");
        page.BindText(1, settings.startPage.c_str());
        page.Execute();
        db.ExecuteStatement("commit transaction;");
        written = true;
    }
    catch (const CDbException&)
    {
    }
    db.Close();
    bool saved = written && CommitWorkingCopy(sealed.c_str(), work, "conf.xdb", "conf.new", ProgramDir);
    DeleteFileA(work);
    return saved;
}
