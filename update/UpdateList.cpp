#include "update/UpdateList.h"

#include "platform/FileExists.h"
#include "platform/ProgramDir.h"
#include "store/DbConnection.h"
#include "store/DbException.h"
#include "store/SealedContainer.h"
#include "store/TempNames.h"

#include <windows.h>

#include <string>

bool ReadRecentUpdates(std::vector<UpdateRecord>& records)
{
    records.clear();
    std::string sealed = std::string(ProgramDir) + "\\DB\\conf.xdb";
    char work[MAX_PATH];
    MakeTimeTempName(work);
    if (!Unseal(sealed.c_str(), work) || !FileExists(work))
        return false;

    bool read = false;
    CDbConnection db;
    try
    {
        db.Open(work, 1);
        CDbQuery rows = db.ExecuteQuery("SELECT * FROM sysupdate ORDER BY up_no DESC LIMIT 0, 5;");
        for (int i = 0; i < UpdateListRows && !rows.IsEof(); ++i, rows.NextRow())
        {
            UpdateRecord record;
            record.number = rows.FieldInt(0, 0);
            record.count = rows.FieldString(1, "");
            record.size = rows.FieldString(2, "");
            record.state = rows.FieldString(3, "");
            record.date = rows.FieldString(4, "");
            records.push_back(record);
        }
        rows.Finalize();
        read = true;
    }
    catch (const CDbException&)
    {
    }
    db.Close();
    DeleteFileA(work);
    return read;
}
