// xdbtool: create, seal, unseal and query the system's sealed databases.
//   xdbtool [--key TEXT | --settings FILE] create OUT.xdb FILE.sql...
//   xdbtool [--key TEXT | --settings FILE] seal PLAIN OUT.xdb
//   xdbtool [--key TEXT | --settings FILE] unseal IN.xdb PLAIN
//   xdbtool [--key TEXT | --settings FILE] sql IN.xdb "SQL"
// SQL sources are UTF-8 and stored in the system code page (CP949).
#include "store/DbConnection.h"
#include "store/DbException.h"
#include "store/IniFile.h"
#include "tools/xdbtool/ContainerFiles.h"
#include "tools/xdbtool/TextCodec.h"
#include "tools/xdbtool/WorkFile.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct ToolError
{
    std::string text;
};

[[noreturn]] void Fail(const std::string& text)
{
    throw ToolError{text};
}

std::string DefaultSettingsPath()
{
#ifdef _WIN32
    return std::string("Z:") + KWZ_SOURCE_DIR + "/data/KWZMain.ini";
#else
    return std::string(KWZ_SOURCE_DIR) + "/data/KWZMain.ini";
#endif
}

std::string KeyFromSettings(const std::string& path)
{
    std::string text;
    if (!ReadWholeFile(path, text))
        Fail("cannot read settings file " + path);
    CIniFile ini;
    std::string error;
    if (!ParseIni(text, ini, &error))
        Fail(path + ": " + error);
    std::string key = ini.Get("Install", "SealKeyText");
    if (key.empty())
        Fail(path + ": no SealKeyText in [Install]");
    return key;
}

void RunSqlFile(CDbConnection& db, const std::string& path)
{
    std::string utf8;
    if (!ReadWholeFile(path, utf8))
        Fail("cannot read " + path);
    std::string sql;
    if (!Utf8ToSystem(utf8, sql))
        Fail(path + ": not valid UTF-8 text, or a character the system code page lacks");
    try
    {
        db.ExecuteStatement("begin transaction;");
        db.ExecuteStatement(sql.c_str());
        db.ExecuteStatement("commit transaction;");
    }
    catch (const CDbException& e)
    {
        Fail(path + ": " + e.Message());
    }
}

void Create(const std::string& key, const std::vector<std::string>& args)
{
    if (args.size() < 2)
        Fail("usage: xdbtool create OUT.xdb FILE.sql...");
    CWorkFile work;
    if (!work.Ok())
        Fail("cannot create a temporary file");
    {
        CDbConnection db;
        try
        {
            db.Open(work.Path().c_str(), 0);
        }
        catch (const CDbException& e)
        {
            Fail(std::string("cannot open a new database: ") + e.Message());
        }
        for (size_t i = 1; i < args.size(); ++i)
            RunSqlFile(db, args[i]);
    }
    std::string error;
    if (!SealFile(work.Path(), args[0], key, error))
        Fail(error);
}

void PrintRow(const CDbQuery& query)
{
    std::string line;
    for (int i = 0; i < query.FieldCount(); ++i)
    {
        if (i)
            line += '\t';
        const char* text = query.FieldText(i);
        if (text)
            line += text;
    }
    std::string shown = SystemToConsole(line);
    std::fwrite(shown.data(), 1, shown.size(), stdout);
    std::fputc('\n', stdout);
}

void Sql(const std::string& key, const std::vector<std::string>& args)
{
    if (args.size() != 2)
        Fail("usage: xdbtool sql IN.xdb \"SQL\"");
    CWorkFile work;
    std::string error;
    if (!work.Ok())
        Fail("cannot create a temporary file");
    if (!UnsealFile(args[0], work.Path(), key, error))
        Fail(error);
    std::string sql = ArgumentToSystem(args[1]);
    // Any change of the file counts (rows, schema, pragmas), not only changed rows.
    std::string before;
    if (!ReadWholeFile(work.Path(), before))
        Fail("cannot read the working copy of " + args[0]);
    {
        CDbConnection db;
        try
        {
            db.Open(work.Path().c_str(), 0);
            const char* rest = sql.c_str();
            // Each statement in turn; rows of every query are printed.
            while (*rest)
            {
                sqlite3_stmt* stmt = nullptr;
                const char* tail = nullptr;
                int rc = sqlite3_prepare_v2(db.Handle(), rest, -1, &stmt, &tail);
                if (rc != SQLITE_OK)
                    throw CDbException(rc, sqlite3_errmsg(db.Handle()));
                rest = tail;
                if (!stmt)
                    continue;
                CDbQuery query(db.Handle(), stmt, false, true);
                rc = sqlite3_step(stmt);
                while (rc == SQLITE_ROW)
                {
                    PrintRow(query);
                    rc = sqlite3_step(stmt);
                }
                if (rc != SQLITE_DONE)
                    throw CDbException(rc, sqlite3_errmsg(db.Handle()));
            }
        }
        catch (const CDbException& e)
        {
            Fail(e.Message());
        }
    }
    std::fflush(stdout);
    std::string after;
    if (!ReadWholeFile(work.Path(), after))
        Fail("cannot read the working copy of " + args[0]);
    // A changed database is kept: the container is resealed in one step. The report goes
    // to stderr so that stdout holds only the rows.
    if (after == before)
    {
        std::fprintf(stderr, "%s unchanged, not resealed\n", args[0].c_str());
        return;
    }
    if (!SealFile(work.Path(), args[0], key, error))
        Fail(error);
    std::fprintf(stderr, "%s changed, resealed\n", args[0].c_str());
}

int Run(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string key;
    bool keyGiven = false;
    while (!args.empty() && (args[0] == "--key" || args[0] == "--settings"))
    {
        if (args.size() < 2)
            Fail(args[0] + " needs a value");
        key = args[0] == "--key" ? args[1] : KeyFromSettings(args[1]);
        keyGiven = true;
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty())
        Fail("usage: xdbtool [--key TEXT | --settings FILE] create|seal|unseal|sql ARGS...");
    if (!keyGiven)
        key = KeyFromSettings(DefaultSettingsPath());

    std::string command = args[0];
    args.erase(args.begin());
    std::string error;
    if (command == "create")
        Create(key, args);
    else if (command == "seal")
    {
        if (args.size() != 2)
            Fail("usage: xdbtool seal PLAIN OUT.xdb");
        if (!SealFile(args[0], args[1], key, error))
            Fail(error);
    }
    else if (command == "unseal")
    {
        if (args.size() != 2)
            Fail("usage: xdbtool unseal IN.xdb PLAIN");
        if (!UnsealFile(args[0], args[1], key, error))
            Fail(error);
    }
    else if (command == "sql")
        Sql(key, args);
    else
        Fail("unknown command: " + command);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    try
    {
        return Run(argc, argv);
    }
    catch (const ToolError& e)
    {
        std::fprintf(stderr, "xdbtool: %s\n", e.text.c_str());
        return 1;
    }
}
