#include "scanner/QuarantineIndex.h"

#include "platform/FileExists.h"
#include "scanner/QuarantineNames.h"
#include "store/DbConnection.h"
#include "store/DbException.h"
#include "store/DbStatement.h"
#include "store/SealedContainer.h"
#include "store/TempNames.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

namespace {

const char* const CreateSql = "CREATE TABLE quarantine (number INTEGER PRIMARY KEY, path TEXT NOT NULL, size TEXT, "
                              "file_time TEXT, write_time TEXT, attributes TEXT, input_no INTEGER, container TEXT "
                              "NOT NULL, quarantined_at TEXT, quarantined TEXT);";
const char* const CreateNextSql = "CREATE TABLE quarantine_next (number INTEGER NOT NULL);";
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

// An index written before numbers were remembered has no such table.
int StoredNextNumber(CDbConnection& db)
{
    if (db.ExecuteScalar("SELECT count(*) FROM sqlite_master WHERE type='table' AND name='quarantine_next';") == 0)
        return 1;
    return db.ExecuteScalar("SELECT coalesce(max(number), 1) FROM quarantine_next;");
}

bool ReadRows(CDbConnection& db, QuarantineIndex& index)
{
    std::set<int> numbers;
    for (CDbQuery row = db.ExecuteQuery(SelectSql); !row.IsEof(); row.NextRow())
    {
        QuarantineEntry entry;
        entry.number = row.FieldInt(0);
        const char* path = row.FieldString(1);
        const char* container = row.FieldString(7);
        entry.path = path ? path : "";
        entry.container = container ? container : "";
        // Joined to the folder and written to: only the quarantine's own forms.
        if (entry.number < 1 || !numbers.insert(entry.number).second ||
            QuarantineContainerNumber(entry.container) != entry.number || !IsQuarantinePath(entry.path))
            return false;
        entry.size = Wide(row.FieldString(2));
        const char* fileTime = row.FieldString(3);
        entry.fileTime = fileTime ? fileTime : "";
        entry.writeTime = Wide(row.FieldString(4));
        entry.attributes = static_cast<unsigned>(Wide(row.FieldString(5)));
        entry.inputNo = row.FieldInt(6, -1);
        entry.quarantinedAt = Wide(row.FieldString(8));
        const char* quarantined = row.FieldString(9);
        entry.quarantined = quarantined ? quarantined : "";
        index.entries.push_back(entry);
    }
    index.nextNumber = StoredNextNumber(db);
    for (const QuarantineEntry& entry : index.entries)
        index.nextNumber = std::max(index.nextNumber, entry.number + 1);
    return true;
}

}  // namespace

IndexRead ReadQuarantineIndex(const std::string& indexPath, QuarantineIndex& index)
{
    index = QuarantineIndex();
    if (!SealKeyUsable())
        return IndexRead::KeyUnusable;
    if (!FileExists(indexPath.c_str()))
        return IndexRead::Read;
    if (!ContainerReadable(indexPath.c_str()))
        return IndexRead::Damaged;
    std::string work = MakeRandomTempName(8);
    IndexRead result = IndexRead::Damaged;
    if (Unseal(indexPath.c_str(), work.c_str()) && FileExists(work.c_str()))
    {
        CDbConnection db;
        try
        {
            db.Open(work.c_str(), 0);
            if (ReadRows(db, index))
                result = IndexRead::Read;
        }
        catch (const CDbException&)
        {
        }
        db.Close();
    }
    if (result != IndexRead::Read)
        index = QuarantineIndex();
    DeleteFileA(work.c_str());
    return result;
}

bool WriteQuarantineIndex(const std::string& indexPath, const QuarantineIndex& index)
{
    std::string work = MakeRandomTempName(8);
    bool written = false;
    {
        CDbConnection db;
        try
        {
            db.Open(work.c_str(), 0);
            // A working copy sealed whole afterwards: no journal, no syncs, one transaction.
            db.ExecuteStatement("PRAGMA journal_mode=OFF;");
            db.ExecuteStatement("PRAGMA synchronous=OFF;");
            db.ExecuteStatement("BEGIN;");
            db.ExecuteStatement(CreateSql);
            db.ExecuteStatement(CreateNextSql);
            db.ExecuteStatement(
                ("INSERT INTO quarantine_next (number) VALUES (" + std::to_string(index.nextNumber) + ");").c_str());
            {
                CDbStatement insert = db.PrepareStatement(InsertSql);
                for (const QuarantineEntry& entry : index.entries)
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
            }
            db.ExecuteStatement("COMMIT;");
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
