#include "scanner/QuarantineIndex.h"

#include "platform/FileExists.h"
#include "store/DbConnection.h"
#include "store/DbException.h"
#include "store/DbStatement.h"
#include "store/SealedContainer.h"
#include "store/TempNames.h"

#include <windows.h>

#include <cstdlib>

#include <string>

namespace {

const char* const CreateSql = "CREATE TABLE quarantine (number INTEGER PRIMARY KEY, path TEXT NOT NULL, size TEXT, "
                              "file_time TEXT, write_time TEXT, attributes TEXT, input_no INTEGER, container TEXT "
                              "NOT NULL, quarantined_at TEXT, quarantined TEXT);";
const char* const SelectSql = "SELECT number, path, size, file_time, write_time, attributes, input_no, container, "
                              "quarantined_at, quarantined FROM quarantine ORDER BY number;";
const char* const InsertSql =
    "INSERT INTO quarantine (number, path, size, file_time, write_time, attributes, "
    "input_no, container, quarantined_at, quarantined) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?);";

// Wide numbers are kept as decimal text: the statement binds 32-bit integers only.
long long Wide(const char* text)
{
    return text ? std::strtoll(text, nullptr, 10) : 0;
}

}  // namespace

IndexRead ReadQuarantineIndex(const std::string& indexPath, std::vector<QuarantineEntry>& entries)
{
    entries.clear();
    if (!FileExists(indexPath.c_str()))
        return IndexRead::Read;
    if (!ContainerReadable(indexPath.c_str()))
        return IndexRead::Damaged;
    std::string work = MakeRandomTempName(8);
    IndexRead result = IndexRead::Damaged;
    if (Unseal(indexPath.c_str(), work.c_str()))
    {
        CDbConnection db;
        try
        {
            db.Open(work.c_str(), 0);
            for (CDbQuery row = db.ExecuteQuery(SelectSql); !row.IsEof(); row.NextRow())
            {
                QuarantineEntry entry;
                entry.number = row.FieldInt(0);
                entry.path = row.FieldString(1);
                entry.size = Wide(row.FieldString(2));
                entry.fileTime = row.FieldString(3);
                entry.writeTime = Wide(row.FieldString(4));
                entry.attributes = static_cast<unsigned>(Wide(row.FieldString(5)));
                entry.inputNo = row.FieldInt(6, -1);
                entry.container = row.FieldString(7);
                entry.quarantinedAt = Wide(row.FieldString(8));
                entry.quarantined = row.FieldString(9);
                entries.push_back(entry);
            }
            result = IndexRead::Read;
        }
        catch (const CDbException&)
        {
            entries.clear();
        }
        db.Close();
    }
    DeleteFileA(work.c_str());
    return result;
}

bool WriteQuarantineIndex(const std::string& indexPath, const std::vector<QuarantineEntry>& entries)
{
    std::string work = MakeRandomTempName(8);
    bool written = false;
    {
        CDbConnection db;
        try
        {
            db.Open(work.c_str(), 0);
            db.ExecuteStatement(CreateSql);
            CDbStatement insert = db.PrepareStatement(InsertSql);
            for (const QuarantineEntry& entry : entries)
            {
                insert.BindInt(1, entry.number);
                insert.BindText(2, entry.path.c_str());
                insert.BindText(3, std::to_string(entry.size).c_str());
                insert.BindText(4, entry.fileTime.c_str());
                insert.BindText(5, std::to_string(entry.writeTime).c_str());
                insert.BindText(6, std::to_string(entry.attributes).c_str());
                insert.BindInt(7, entry.inputNo);
                insert.BindText(8, entry.container.c_str());
                insert.BindText(9, std::to_string(entry.quarantinedAt).c_str());
                insert.BindText(10, entry.quarantined.c_str());
                insert.Execute();
            }
            written = true;
        }
        catch (const CDbException&)
        {
        }
        db.Close();
    }
    // Seal replaces the old index in one step, or leaves it as it was.
    written = written && Seal(work.c_str(), indexPath.c_str());
    DeleteFileA(work.c_str());
    return written;
}
