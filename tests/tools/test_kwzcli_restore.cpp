// kwzcli restore and restore --check on a sandbox installation whose backup a run of
// the engine in this test makes, over a key and a service of the test's own.
#include "optimizer/Optimizer.h"
#include "optimizer/ServiceStartType.h"
#include "registry/RegStringValue.h"

#include "tests/optimizer/OptimizerSandbox.h"
#include "tests/startup/StartupStateGuard.h"
#include "tests/tools/CliRun.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

using namespace clitest;

namespace {

const char Service[] = "KwzTestCliRestore";

std::string Listed()
{
    return TestKeyPath() + "\\Listed";
}

std::string Value(const char* name)
{
    return CRegStringValue((Listed() + "\\" + name).c_str(), "<absent>", false, HKEY_CURRENT_USER).Read();
}

void SetValue(const char* name, const std::string& text)
{
    CRegStringValue((Listed() + "\\" + name).c_str(), "", false, HKEY_CURRENT_USER).Assign(text);
}

class KwzcliRestore : public OptimizerSandbox
{
protected:
    void SetUp() override
    {
        OptimizerSandbox::SetUp();
        m_startup.reset(new CStartupStateGuard());
        DeleteTestService(Service);
        ASSERT_TRUE(CreateTestService(Service, SERVICE_AUTO_START));
        MakeStartProgDb();
        SkipFullHiveExport();
        MakeOptimizerDb({
            "INSERT INTO OptimizeRegistryInfo VALUES(1, 'HKEY_CURRENT_USER\\" + Listed() + "', 'A', 'REG_SZ', '1');",
            std::string("INSERT INTO OptimizeServiceInfo VALUES('") + Service + "', 'a', 4, 1);",
        });
        SetValue("A", "before-a");
    }
    void TearDown() override
    {
        DeleteTestService(Service);
        m_startup.reset();
        OptimizerSandbox::TearDown();
    }

    void RunOptimizer()
    {
        RecordingProgress progress;
        OptimizeRunParams params;
        params.items = "00000000001";
        params.options = "000001";
        params.progress = &progress;
        COptimizer optimizer;
        ASSERT_EQ(0, optimizer.Run(params));
    }

    CliRun Restore(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--program-dir", dir.Path(), "restore"});
        return RunCli(dir, args);
    }

    std::unique_ptr<CStartupStateGuard> m_startup;
};

// The lines holding a tab: the difference records.
std::vector<std::string> Records(const std::string& out)
{
    std::vector<std::string> records;
    size_t from = 0;
    for (size_t end; (end = out.find('\n', from)) != std::string::npos; from = end + 1)
        if (out.find('\t', from) < end)
            records.push_back(out.substr(from, end - from));
    return records;
}

}  // namespace

TEST_F(KwzcliRestore, CheckPreviewsThenRestoreLeavesNothing)
{
    RunOptimizer();
    ASSERT_EQ(4, GetServiceStartType(Service));
    SetValue("A", "changed");

    CliRun check = Restore({"--check"});
    EXPECT_EQ(1u, check.exitCode) << check.out << check.err;
    std::vector<std::string> expected = {
        "HKEY_CURRENT_USER\\" + Listed() + "\tA\t\"before-a\"\t\"changed\"",
        std::string(Service) + "\t시작 유형\t2\t4",
    };
    EXPECT_EQ(expected, Records(check.out));
    EXPECT_EQ("changed", Value("A")) << "--check changes nothing";
    EXPECT_EQ(4, GetServiceStartType(Service));

    CliRun restore = Restore({});
    EXPECT_EQ(0u, restore.exitCode) << restore.out << restore.err;
    EXPECT_TRUE(Records(restore.out).empty()) << restore.out;
    EXPECT_NE(std::string::npos, restore.out.find("시스템 복구가 완료되었습니다."));
    EXPECT_EQ("before-a", Value("A"));
    EXPECT_EQ(2, GetServiceStartType(Service));

    CliRun again = Restore({"--check"});
    EXPECT_EQ(0u, again.exitCode) << again.out << again.err;
    EXPECT_EQ("", again.out) << "nothing is printed when nothing differs";
}

TEST_F(KwzcliRestore, RestorePrintsWhatRemainsAndExitsOne)
{
    RunOptimizer();
    // A sub-key keeps the listed key from being deleted, so the sub-key stays.
    CRegStringValue((Listed() + "\\Planted\\P").c_str(), "", false, HKEY_CURRENT_USER).Assign("planted");
    CliRun restore = Restore({});
    EXPECT_EQ(1u, restore.exitCode) << restore.out << restore.err;
    EXPECT_EQ(std::vector<std::string>({"HKEY_CURRENT_USER\\" + Listed() + "\\Planted\t\t(없음)\t(키)"}),
              Records(restore.out));
    EXPECT_NE(std::string::npos, restore.out.find("백업과 다른 항목이 1개"));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(Path("SystemBackup\\RestoreCheck.txt").c_str()));
}

TEST_F(KwzcliRestore, UsageAndNoBackup)
{
    struct Case
    {
        std::vector<std::string> args;
        DWORD exitCode;
    };
    const Case cases[] = {
        {{"--bogus"}, 2}, {{"--check", "more"}, 2}, {{"--check"}, 1},  // no backup to compare with
    };
    for (const Case& c : cases)
    {
        CliRun run = Restore(c.args);
        EXPECT_EQ(c.exitCode, run.exitCode) << c.args[0] << ": " << run.out << run.err;
    }
    EXPECT_EQ("before-a", Value("A"));
}
