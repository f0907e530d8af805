// xdbtool: create, seal, unseal and query the system's sealed databases (HelpText
// says how). SQL sources are UTF-8 and stored in the system code page (CP949).
// Exit codes: 0 done, 1 failed, 2 usage error.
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
    int exitCode;
};

[[noreturn]] void Fail(const std::string& text)
{
    throw ToolError{text, 1};
}

[[noreturn]] void Usage(const std::string& text)
{
    throw ToolError{text + " (xdbtool --help)", 2};
}

const char HelpText[] = "usage: xdbtool [--key TEXT | --settings FILE] [--force] COMMAND ARGS...\n"
                        "\n"
                        "  create OUT.xdb FILE.sql...  run the SQL files (UTF-8) in a new database and seal it\n"
                        "                              into OUT.xdb\n"
                        "  seal PLAIN OUT.xdb          seal a plain database file into OUT.xdb; refuses a PLAIN\n"
                        "                              that is already a container for the key\n"
                        "  unseal IN.xdb PLAIN         write the plain database of IN.xdb to PLAIN\n"
                        "  sql IN.xdb \"SQL\"            run the statements and print the rows of each query,\n"
                        "                              tab-separated; a changed database is sealed back\n"
                        "\n"
                        "  --key TEXT       the container key text (Base64)\n"
                        "  --settings FILE  read the key from SealKeyText in [Install] of FILE\n"
                        "                   (default: data/KWZMain.ini of the source tree)\n"
                        "  --force          let create and unseal replace a file that is not what they write\n"
                        "                   (create: a container for the key; unseal: a plain database)\n"
                        "  --help           this text\n"
                        "\n"
                        "Every file is replaced in one step: a failure leaves the old file as it was.\n"
                        "Exit codes: 0 done, 1 failed (one line on stderr), 2 usage error.\n";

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

// create and unseal replace only what they would write themselves, unless forced.
void RefuseToReplace(const std::string& path, bool replaceable, bool force, const char* what)
{
    std::string ignored;
    if (!force && ReadWholeFile(path, ignored) && !replaceable)
        Fail(path + " exists and is not " + what + "; --force replaces it");
}

void Create(const std::string& key, const std::vector<std::string>& args, bool force)
{
    if (args.size() < 2)
        Usage("create takes OUT.xdb and at least one FILE.sql");
    RefuseToReplace(args[0], IsContainerForKey(args[0], key), force, "a container for this key");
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
        Usage("sql takes IN.xdb and one SQL text");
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

bool IsHelp(const std::string& arg)
{
    return arg == "--help" || arg == "-h" || arg == "/?";
}

int Run(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& arg : args)
        if (IsHelp(arg))
        {
            std::fputs(HelpText, stdout);
            return 0;
        }
    std::string key;
    bool keyGiven = false;
    bool force = false;
    while (!args.empty() && args[0].compare(0, 2, "--") == 0)
    {
        if (args[0] == "--force")
        {
            force = true;
            args.erase(args.begin());
            continue;
        }
        if (args[0] != "--key" && args[0] != "--settings")
            Usage("unknown option: " + args[0]);
        if (args.size() < 2)
            Usage(args[0] + " needs a value");
        key = args[0] == "--key" ? args[1] : KeyFromSettings(args[1]);
        keyGiven = true;
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty())
        Usage("no command given");
    std::string command = args[0];
    args.erase(args.begin());
    if (command != "create" && command != "seal" && command != "unseal" && command != "sql")
        Usage("unknown command: " + command);
    if (!keyGiven)
        key = KeyFromSettings(DefaultSettingsPath());

    std::string error;
    if (command == "create")
        Create(key, args, force);
    else if (command == "seal")
    {
        if (args.size() != 2)
            Usage("seal takes PLAIN and OUT.xdb");
        // With the arguments swapped, the plain database would become a container of a container.
        if (IsContainerForKey(args[0], key))
            Fail(args[0] + " is already a container for this key (seal takes PLAIN first)");
        if (!SealFile(args[0], args[1], key, error))
            Fail(error);
    }
    else if (command == "unseal")
    {
        if (args.size() != 2)
            Usage("unseal takes IN.xdb and PLAIN");
        RefuseToReplace(args[1], IsPlainDatabase(args[1]), force, "a plain database");
        if (!UnsealFile(args[0], args[1], key, error))
            Fail(error);
    }
    else
        Sql(key, args);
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
        return e.exitCode;
    }
}
