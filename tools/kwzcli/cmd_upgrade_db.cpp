// kwzcli upgrade-db NEWDIR: the installer's merge of the shipped databases of a new
// version into an earlier installation. Each container of NEWDIR brings the shipped
// tables (signatures, verdicts, optimizer rules); the user's tables (settings, update
// and cure history, run records) keep the rows the installation holds.
#include "platform/FileExists.h"
#include "platform/ProgramDir.h"
#include "store/DbConnection.h"
#include "store/DbException.h"
#include "store/DbStatement.h"
#include "store/SealedContainer.h"
#include "tools/kwzcli/CliCommand.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

struct UpgradeRule
{
    const char* container;
    std::vector<const char*> userTables;
};

// Every table not named here is shipped and comes from the new version whole.
const UpgradeRule Rules[] = {
    {"conf.xdb", {"config", "sysupdate", "healed_history"}},
    {"VellmarOpti.xdb", {"OptimizeRunInfo"}},
    {"vellmar01.xdb", {}},
    {"start_prog.xdb", {}},
};

std::string Quoted(const std::string& name)
{
    std::string out = "\"";
    for (char c : name)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::vector<std::string> Columns(CDbConnection& db, const std::string& schema, const std::string& table)
{
    std::vector<std::string> columns;
    CDbQuery info = db.ExecuteQuery(("pragma " + schema + ".table_info(" + Quoted(table) + ");").c_str());
    for (; !info.IsEof(); info.NextRow())
        columns.push_back(info.FieldString("name"));
    return columns;
}

std::string TableSql(CDbConnection& db, const std::string& schema, const std::string& table)
{
    CDbStatement find = db.PrepareStatement(
        ("select sql from " + schema + ".sqlite_master where type = 'table' and name = ?;").c_str());
    find.BindText(1, table.c_str());
    CDbQuery row = find.Query();
    return row.IsEof() ? std::string() : std::string(row.FieldString(0));
}

// The user's rows of the earlier database replace those of the new one, column by
// column where both have it; a user table the new version lacks is carried over.
void CarryUserRows(const std::string& newPlain, const std::string& oldPlain, const UpgradeRule& rule)
{
    CDbConnection db;
    db.Open(newPlain.c_str(), 0);
    CDbStatement attach = db.PrepareStatement("attach database ? as old;");
    attach.BindText(1, oldPlain.c_str());
    attach.Execute();
    db.ExecuteStatement("begin transaction;");
    for (const char* table : rule.userTables)
    {
        std::string oldSql = TableSql(db, "old", table);
        if (oldSql.empty())
            continue;
        if (TableSql(db, "main", table).empty())
            db.ExecuteStatement(oldSql.c_str());
        std::vector<std::string> newColumns = Columns(db, "main", table);
        std::string list;
        for (const std::string& column : Columns(db, "old", table))
            for (const std::string& present : newColumns)
                if (lstrcmpiA(column.c_str(), present.c_str()) == 0)
                    list += (list.empty() ? "" : ", ") + Quoted(column);
        db.ExecuteStatement(("delete from main." + Quoted(table) + ";").c_str());
        if (!list.empty())
            db.ExecuteStatement(("insert into main." + Quoted(table) + " (" + list + ") select " + list + " from old." +
                                 Quoted(table) + ";")
                                    .c_str());
    }
    db.ExecuteStatement("commit transaction;");
    db.ExecuteStatement("detach database old;");
}

// True when the installation's container now holds the new version's tables.
bool Upgrade(const std::string& newDir, const UpgradeRule& rule)
{
    const std::string name = rule.container;
    const std::string fresh = newDir + "\\" + name;
    const std::string current = std::string(ProgramDir) + "\\db\\" + name;
    const std::string work = std::string(ProgramDir) + "\\temp\\upgrade_" + name;
    const std::string newPlain = work + ".new";
    const std::string oldPlain = work + ".old";
    if (!ContainerReadable(fresh.c_str()))
    {
        CliPrintLine("not upgraded\t" + name + "\t(the new one does not read)");
        return false;
    }
    // A container that exists but does not read holds data nobody can see: it stays.
    if (FileExists(current.c_str()) && !ContainerReadable(current.c_str()))
    {
        CliPrintLine("kept\t" + name + "\t(it does not read)");
        return false;
    }
    bool ok = Unseal(fresh.c_str(), newPlain.c_str()) && FileExists(newPlain.c_str());
    try
    {
        if (ok && FileExists(current.c_str()) && !rule.userTables.empty())
        {
            ok = Unseal(current.c_str(), oldPlain.c_str()) && FileExists(oldPlain.c_str());
            if (ok)
                CarryUserRows(newPlain, oldPlain, rule);
        }
    }
    catch (const CDbException& e)
    {
        CliPrintLine("not upgraded\t" + name + "\t(" + e.Message() + ")");
        ok = false;
    }
    // Seal replaces the container in one step: a failure leaves the earlier one.
    ok = ok && Seal(newPlain.c_str(), current.c_str());
    DeleteFileA(newPlain.c_str());
    DeleteFileA(oldPlain.c_str());
    CliPrintLine((ok ? "upgraded\t" : "not upgraded\t") + name);
    return ok;
}

int RunUpgradeDb(const std::vector<std::string>& args)
{
    const CCliCommand& self = *CCliCommand::Find("upgrade-db");
    if (args.size() != 1)
        return CliUsageError(self, "takes one argument, not " + std::to_string(args.size()));
    if (args[0].compare(0, 1, "-") == 0)
        return CliUsageError(self, "unknown option '" + args[0] + "'");
    CreateDirectoryA((std::string(ProgramDir) + "\\temp").c_str(), nullptr);
    int failed = 0;
    for (const UpgradeRule& rule : Rules)
        failed += Upgrade(args[0], rule) ? 0 : 1;
    return failed == 0 ? CliSucceeded : CliFailed;
}

const CCliCommand
    g_upgradeDb("upgrade-db",
                {"NEWDIR", "bring the shipped tables of a new version into the installation's databases",
                 "NEWDIR  a folder with the new version's conf.xdb, VellmarOpti.xdb, vellmar01.xdb and start_prog.xdb",
                 "rewrites each <DIR>\\db container in one step: the shipped tables (signatures, start-up verdicts,\n"
                 "optimizer rules) come from NEWDIR, the user's tables (settings, update and cure history, run\n"
                 "records) keep their rows; a container that does not read is kept as it is. Exit 1 when one\n"
                 "was not upgraded"},
                RunUpgradeDb);

}  // namespace
