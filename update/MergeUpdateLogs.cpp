#include "update/MergeUpdateLogs.h"

#include "platform/FileExists.h"
#include "platform/ProgramDir.h"
#include "store/DbConnection.h"
#include "store/DbException.h"
#include "store/FileBytes.h"
#include "store/SealedContainer.h"
#include "store/TempNames.h"
#include "update/UpdateLog.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

struct PendingLog
{
    std::string path;
    bool present = false;
    bool readable = false;
    std::vector<std::string> lines;
    bool inserted = false;

    bool YieldsRow() const { return readable && lines.size() == UpdateLogLineCount; }
};

void ReadLog(PendingLog& log)
{
    log.present = FileExists(log.path.c_str());
    if (!log.present)
        return;
    WIN32_FILE_ATTRIBUTE_DATA about;
    if (!GetFileAttributesExA(log.path.c_str(), GetFileExInfoStandard, &about))
        return;
    if (about.nFileSizeHigh != 0 || about.nFileSizeLow > UpdateLogMaxBytes)
    {
        log.readable = true;  // read as a log of no rows
        return;
    }
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes(log.path.c_str(), bytes))
        return;  // perhaps still being written: left for the next start
    log.readable = true;
    log.lines = SplitLogLines(std::string(bytes.begin(), bytes.end()));
}

void InsertRow(CDbConnection& db, int number, PendingLog& log)
{
    db.ExecuteStatement("begin transaction;");
    CDbStatement insert = db.PrepareStatement("INSERT INTO sysupdate VALUES(?,?,?,?,?);");
    insert.BindInt(1, number);
    for (int i = 0; i < 4; ++i)
        insert.BindText(i + 2, log.lines[i].c_str());
    insert.Execute();
    db.ExecuteStatement("commit transaction;");
    log.inserted = true;
}

}  // namespace

void MergeUpdateLogs()
{
    PendingLog program, signatures;
    program.path = std::string(ProgramDir) + "\\ProgLog.bin";
    signatures.path = std::string(ProgramDir) + "\\db\\DBLog.bin";
    ReadLog(program);
    ReadLog(signatures);

    // A log that yields no row is consumed at once.
    for (PendingLog* log : {&program, &signatures})
        if (log->readable && !log->YieldsRow())
            DeleteFileA(log->path.c_str());
    if (program.lines.empty() && signatures.lines.empty())
        return;

    std::string sealed = std::string(ProgramDir) + "\\db\\conf.xdb";
    std::string work = MakeRandomTempName(10);
    // A missing container shows its message; an unreadable one writes no copy. Either
    // way the logs wait for the next start and no empty database is sealed.
    if (!Unseal(sealed.c_str(), work.c_str()) || !FileExists(work.c_str()))
        return;

    CDbConnection db;
    try
    {
        db.Open(work.c_str(), 0);
        int last = 0;
        {
            CDbQuery top = db.ExecuteQuery("SELECT up_no FROM sysupdate ORDER BY up_no DESC LIMIT 0, 1;");
            if (!top.IsEof())
                last = top.FieldInt(0, 0);
            top.Finalize();
        }
        if (signatures.YieldsRow())
            InsertRow(db, last + 1, signatures);
        if (program.YieldsRow())
            InsertRow(db, last + 2, program);
    }
    catch (const CDbException&)
    {
    }
    db.Close();
    bool committed = CommitWorkingCopy(sealed.c_str(), work.c_str(), "conf.xdb", "conf.new", ProgramDir);
    DeleteFileA(work.c_str());
    // Only a row that reached the container lets its log go.
    if (committed)
        for (PendingLog* log : {&program, &signatures})
            if (log->inserted)
                DeleteFileA(log->path.c_str());
}
