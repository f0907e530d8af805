#include "tests/update/UpdateSandbox.h"
#include "tests/kit/SealedDb.h"
#include "tests/kit/TestInstallation.h"

#include "platform/ProgramDir.h"
#include "store/DbConnection.h"
#include "store/FileBytes.h"
#include "store/SealedContainer.h"

void UpdateSandbox::SetUp()
{
    MakeTestInstallation(dir.Path(), {"db", "temp"});
}

void UpdateSandbox::MakeConf(const std::vector<std::string>& statements)
{
    MakeSealedDb(ConfPath(), statements);
}

void UpdateSandbox::MakeShippedConf(const std::vector<std::string>& updateRows)
{
    std::vector<std::string> sql = {
        "CREATE TABLE config (conf_no integer, conf_value text);",
        "CREATE TABLE sysupdate (up_no integer, up_count text, up_size text, up_state text, up_date text);",
        "CREATE TABLE healed_history (id number(10) not null, result number(10) not null, date_time varchar(20) "
        "not null);",
        "INSERT INTO config VALUES(15, 'about:blank');",
        "INSERT INTO config VALUES(100, '1');",
    };
    for (int n = 1; n <= 8; ++n)
        sql.push_back("INSERT INTO config VALUES(" + std::to_string(n) + ", '0');");
    for (const std::string& row : updateRows)
        sql.push_back("INSERT INTO sysupdate VALUES(" + row + ");");
    MakeConf(sql);
}

std::vector<std::string> UpdateSandbox::Query(const std::string& sql)
{
    return QuerySealedDb(ConfPath(), sql);
}
