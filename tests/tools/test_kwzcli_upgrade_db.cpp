// kwzcli upgrade-db, the installer's merge of a new version's databases into an
// earlier installation, on a sandbox installation and a folder of new containers.
#include "tests/optimizer/OptimizerSandbox.h"
#include "tests/tools/CliRun.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

using namespace clitest;

namespace {

class KwzcliUpgradeDb : public OptimizerSandbox
{
};

}  // namespace

// The shipped tables of the new version replace the installation's; the user's rows
// (run records, settings, histories) stay; a container that does not read is kept.
TEST_F(KwzcliUpgradeDb, ShippedTablesComeNewUserRowsStay)
{
    // The new version's containers, made first and moved to a folder of their own.
    MakeOptimizerDb(
        {"INSERT INTO OptimizeRegistryInfo VALUES(1, 'HKEY_CURRENT_USER\\New', 'N', 'REG_SZ', '1');",
         "INSERT INTO OptimizeRunInfo VALUES(1, '2030-01-01 00:00:00', 1, 2, 'shipped.reg', 'shipped.dat');"});
    MakeDatabase("conf.xdb",
                 {"CREATE TABLE config (conf_no integer, conf_value text);",
                  "CREATE TABLE sysupdate (up_no integer, up_count text, up_size text, up_state text, up_date "
                  "text, up_note text);",
                  "INSERT INTO config VALUES(1, 'shipped');"});
    MakeDatabase("vellmar01.xdb", {"CREATE TABLE spyware_info (input_no integer, name text);",
                                   "INSERT INTO spyware_info VALUES(2, 'new signature');"});
    MakeDatabase("start_prog.xdb", {"CREATE TABLE start_prog (prog_name text UNIQUE, prog_level text);"});
    const std::string fresh = Path("new");
    ASSERT_TRUE(CreateDirectoryA(fresh.c_str(), nullptr));
    for (const char* name : {"VellmarOpti.xdb", "conf.xdb", "vellmar01.xdb", "start_prog.xdb"})
        ASSERT_TRUE(MoveFileA(Path(std::string("db\\") + name).c_str(), (fresh + "\\" + name).c_str())) << name;

    // The earlier installation: its rules, a run of the user's, settings and histories.
    MakeOptimizerDb({"INSERT INTO OptimizeRegistryInfo VALUES(1, 'HKEY_CURRENT_USER\\Old', 'O', 'REG_SZ', '1');",
                     "INSERT INTO OptimizeRunInfo VALUES(7, '2026-01-02 03:04:05', 1, 1, 'mine.reg', 'mine.dat');"});
    MakeDatabase("conf.xdb",
                 {"CREATE TABLE config (conf_no integer, conf_value text);",
                  "CREATE TABLE sysupdate (up_no integer, up_count text, up_size text, up_state text, up_date "
                  "text);",
                  "CREATE TABLE healed_history (id number(10), result number(10), date_time varchar(20));",
                  "INSERT INTO config VALUES(1, 'mine');", "INSERT INTO sysupdate VALUES(3, '1', '2', '3', '4');",
                  "INSERT INTO healed_history VALUES(5, 1, '2026-01-01');"});
    MakeDatabase("vellmar01.xdb", {"CREATE TABLE spyware_info (input_no integer, name text);",
                                   "INSERT INTO spyware_info VALUES(1, 'old signature');"});
    WriteWholeFile(Path("db\\start_prog.xdb"), "not a container");

    CliRun run = RunCli(dir, {"--program-dir", dir.Path(), "upgrade-db", fresh});
    EXPECT_EQ(1u, run.exitCode) << run.out << run.err;
    EXPECT_NE(std::string::npos, run.out.find("kept\tstart_prog.xdb")) << run.out;

    EXPECT_EQ(std::vector<std::string>({"HKEY_CURRENT_USER\\New"}),
              Query("VellmarOpti.xdb", "select Reg_KeyName from OptimizeRegistryInfo;"));
    EXPECT_EQ(std::vector<std::string>({"mine.reg"}),
              Query("VellmarOpti.xdb", "select RegBackupFileName from OptimizeRunInfo;"));
    EXPECT_EQ(std::vector<std::string>({"mine"}), Query("conf.xdb", "select conf_value from config;"));
    EXPECT_EQ(std::vector<std::string>({"3"}), Query("conf.xdb", "select up_no from sysupdate where up_note is null;"));
    EXPECT_EQ(std::vector<std::string>({"5"}), Query("conf.xdb", "select id from healed_history;"))
        << "a user table the new version lacks is carried over";
    EXPECT_EQ(std::vector<std::string>({"new signature"}), Query("vellmar01.xdb", "select name from spyware_info;"));
    EXPECT_EQ("not a container", ReadWholeFile(Path("db\\start_prog.xdb")));
}
