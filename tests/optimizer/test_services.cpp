/*
 * Runs the optimizer's service phase against real Windows services registered for the test, then
 * reads their start types back. Before a run, the ServicePhase fixture creates each named service,
 * or records the start type of one that already exists and overrides it. TearDown deletes the
 * created services and restores the recorded types. RunPhase writes the recommendation rows into a
 * fresh optimizer database, opens it, runs OptimizeServices and closes it. The later tests drive a
 * whole Run to produce the sealed service backup, check that RestoreSystem applies it, and repeat
 * this under each Windows version the sandbox can start.
 */
#include "optimizer/Optimizer.h"
#include "optimizer/OsVersionCode.h"
#include "optimizer/ServiceList.h"
#include "optimizer/ServiceStartType.h"
#include "store/SealedContainer.h"

#include "tests/optimizer/OptimizerSandbox.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

// Describes one service in a run: the start type set before the run, the recommendation stored in
// its database row, and the start type expected afterwards.
struct ServiceCase
{
    const char* name;  // as the row stores it
    DWORD initial;
    int recommended;
    int expected;  // with the options below
};

// The rule names are services of the test in this prefix; one that the prefix
// already has keeps its own start type, which the test puts back.
class ServicePhase : public OptimizerSandbox
{
protected:
    void TearDown() override
    {
        // Created services are deleted first. Services that existed before the test then get back
        // the type Prepare recorded, so the machine's own services end as they were found.
        for (const std::string& name : m_created)
            DeleteTestService(name);
        for (const auto& kept : m_existing)
            SetServiceStartType(kept.first.c_str(), kept.second);
        OptimizerSandbox::TearDown();
    }

    void Prepare(const std::string& name, DWORD initial)
    {
        // GetServiceStartType returns -1 for a service that does not exist, and that result
        // decides between creating a test service and borrowing an existing one.
        int existing = GetServiceStartType(name.c_str());
        if (existing != -1)
        {
            m_existing.push_back({name, existing});
            SetServiceStartType(name.c_str(), static_cast<int>(initial));
            return;
        }
        // An ASSERT in a void helper returns only from Prepare. A failed create therefore leaves
        // the name out of m_created, and the caller carries on.
        ASSERT_TRUE(CreateTestService(name, initial)) << name;
        m_created.push_back(name);
    }

    void RunPhase(const std::vector<ServiceCase>& cases, const std::string& options, COptimizer& optimizer,
                  OptimizeRunParams& params)
    {
        std::vector<std::string> rows;
        for (const ServiceCase& c : cases)
        {
            Prepare(c.name, c.initial);
            // Each row holds the name, a placeholder second column, the recommended type and 1 in
            // the last column.
            rows.push_back(std::string("INSERT INTO OptimizeServiceInfo VALUES('") + c.name + "', 'x', " +
                           std::to_string(c.recommended) + ", 1);");
        }
        MakeOptimizerDb(rows);
        params.options = options;
        ASSERT_TRUE(optimizer.OpenOptimizerDb());
        // The 2 comes back as the id of both progress steps, and 50 and 70 bound the progress bar,
        // as CountersAndLabels checks.
        EXPECT_EQ(0, optimizer.OptimizeServices(params, 2, 50, 70));
        optimizer.CloseOptimizerDb();
    }

    std::vector<std::string> m_created;
    std::vector<std::pair<std::string, int>> m_existing;
};

}  // namespace

TEST_F(ServicePhase, RulesChooseTheStartType)
{
    struct OptionCase
    {
        const char* options;
        std::vector<ServiceCase> services;
    };
    // With 011001, rules a and b hold, so the dial-up and wireless services take the rule types;
    // digit 5 is 1, so Themes keeps its recommendation of 4. With 000000, rule c sets RasMan and
    // Themes to 2, while RasAuto and WZCSVC fall back to their recommendation of 4.
    const OptionCase cases[] = {
        {"011001",  // dial-up and wireless kept, rule c off
         {{"RasAuto", 2, 4, 3},
          {"RasMan", 4, 4, 2},
          {"TapiSrv", 4, 3, 2},
          {"ProtectedStorage", 4, 4, 2},
          {"WZCSVC", 4, 4, 2},
          {"dnscache", 4, 4, 2},
          {"Themes", 2, 4, 4},
          {"KwzTestOther", 2, 4, 4}}},
        {"000000",  // rule c keeps its services automatic
         {{"RasAuto", 2, 4, 4},
          {"RasMan", 4, 4, 2},
          {"Themes", 4, 4, 2},
          {"WZCSVC", 2, 4, 4},
          {"KwzTestOther", 4, 3, 3}}},
    };
    for (const OptionCase& c : cases)
    {
        COptimizer optimizer;
        OptimizeRunParams params;
        RunPhase(c.services, c.options, optimizer, params);
        for (const ServiceCase& s : c.services)
            EXPECT_EQ(s.expected, GetServiceStartType(s.name)) << s.name << " with " << c.options;
        // Each option set needs fresh services and a fresh database, so the fixture is torn down
        // and set up by hand. Clearing the lists stops the final automatic TearDown from deleting
        // or resetting the same services twice.
        TearDown();
        m_created.clear();
        m_existing.clear();
        SetUp();
    }
}

TEST_F(ServicePhase, CountersAndLabels)
{
    COptimizer optimizer;
    OptimizeRunParams params;
    RecordingProgress progress;
    params.progress = &progress;
    // The found counts come from the initial types: KwzTestA and KwzTestB start at 2, KwzTestC at
    // 3, and KwzTestGone at 4 counts as neither. The recommended counts come from the rows: one 2
    // and two 3s, with the 4 counted in neither.
    RunPhase({{"KwzTestA", 2, 2, 2}, {"KwzTestB", 2, 3, 3}, {"KwzTestC", 3, 4, 4}, {"KwzTestGone", 4, 3, 3}}, "000001",
             optimizer, params);
    EXPECT_EQ(2, optimizer.FoundAutomatic());
    EXPECT_EQ(1, optimizer.FoundOnDemand());
    EXPECT_EQ(1, optimizer.RecommendedAutomatic());
    EXPECT_EQ(2, optimizer.RecommendedOnDemand());
    ASSERT_EQ(2u, progress.steps.size());
    EXPECT_EQ(2, progress.steps[0].first);
    EXPECT_EQ("시스템 OS 커널 최적화를 진행하고 있습니다.", progress.steps[0].second);
    EXPECT_EQ("시스템 OS 커널 최적화를 완료하였습니다.", progress.steps[1].second);
    // The bar climbs from 50 to 70 in steps of 5, one per service, since 20 spread over four
    // services is 5; the first and last values repeat.
    EXPECT_EQ((std::vector<int>{50, 50, 55, 60, 65, 70, 70, 70}), progress.bar);
}

TEST_F(ServicePhase, NoChangeLeavesAServiceAlone)
{
    Prepare("KwzTestKeep", SERVICE_DISABLED);
    // A type of -1 asks for no change: the call succeeds and the disabled service stays at 4. Both
    // calls on an unknown service return -1.
    EXPECT_NE(-1, SetServiceStartType("KwzTestKeep", -1));
    EXPECT_EQ(4, GetServiceStartType("KwzTestKeep"));
    EXPECT_EQ(-1, GetServiceStartType("KwzTestNoSuchService"));
    EXPECT_EQ(-1, SetServiceStartType("KwzTestNoSuchService", 3));
}

TEST_F(ServicePhase, ServiceBackupListsEveryServiceAndRestoresIt)
{
    Prepare("KwzTestListed", SERVICE_DEMAND_START);
    Prepare("KwzTestUnlisted", SERVICE_DEMAND_START);
    MakeStartProgDb();
    // Even with every item unticked, the run writes the service backup; its file name is read back
    // from the run record in the optimizer database.
    SkipFullHiveExport();
    MakeOptimizerDb({});
    OptimizeRunParams params;
    params.items = "00000000000";
    ASSERT_EQ(0, COptimizer().Run(params));
    std::string name = Query("VellmarOpti.xdb", "select SvcBackupFileName from OptimizeRunInfo;").at(0);
    std::string plain = Path("svc.plain");
    ASSERT_TRUE(Unseal(Path("SystemBackup\\" + name).c_str(), plain.c_str()));
    std::string text = ReadWholeFile(plain);
    ServiceList list = ParseServiceList(text);
    ASSERT_TRUE(list.hasCount);
    // The optimizer rows are empty here, yet the backup lists more than the two test services. Its
    // count must also equal the number of parsed entries.
    EXPECT_GT(list.count, 2);
    EXPECT_EQ(static_cast<size_t>(list.count), list.entries.size());
    EXPECT_NE(std::string::npos, text.find("\r\nKwzTestListed 3\r\n"));

    // The restore reads the list; a line with -1 leaves its service alone.
    WriteWholeFile(plain, "2\r\nKwzTestListed 4\r\nKwzTestUnlisted -1\r\n");
    // The edited list is sealed back under the same name, so RestoreSystem reads it in place of
    // the original backup.
    ASSERT_TRUE(Seal(plain.c_str(), Path("SystemBackup\\" + name).c_str()));
    SetServiceStartType("KwzTestUnlisted", 2);
    RecordingProgress bar;
    int stop = 0;
    COptimizer restore;
    // RestoreSystem is expected to return false here while the list still takes effect: the listed
    // service goes to 4 and the unlisted one keeps the 2 set just above.
    EXPECT_FALSE(restore.RestoreSystem(&bar, stop));
    EXPECT_EQ(4, GetServiceStartType("KwzTestListed"));
    EXPECT_EQ(2, GetServiceStartType("KwzTestUnlisted"));
    // The full bar sequence is checked, so any change to the restore's progress steps shows up
    // here.
    EXPECT_EQ((std::vector<int>{0, 50, 72, 95, 96, 95, 97, 98, 99, 100, 100}), bar.bar);

    // A list without its count restores nothing.
    WriteWholeFile(plain, "KwzTestListed 2\r\n");
    ASSERT_TRUE(Seal(plain.c_str(), Path("SystemBackup\\" + name).c_str()));
    COptimizer again;
    // A null progress pointer is accepted. A list with no count line is ignored, which leaves the
    // 4 from the previous restore.
    EXPECT_FALSE(again.RestoreSystem(nullptr, stop));
    EXPECT_EQ(4, GetServiceStartType("KwzTestListed"));
}

// The service phase, the backup and the restore on each version of Windows.
TEST_F(ServicePhase, OnEachVersion)
{
    // Without a child version, this run is the parent. It reruns this same test under each
    // version, expects each child to exit with 0, and leaves the real checks to the children.
    if (ChildVersion().empty())
    {
        for (const char* version : {"win98", "win2k", "winxp"})
            EXPECT_EQ(0, RunUnderVersion(version, "ServicePhase.OnEachVersion")) << version;
        return;
    }
    std::string version = ChildVersion();
    bool hasServices = version != "win98";
    EXPECT_EQ(version == "win98"   ? OsCodeWin98
              : version == "win2k" ? OsCodeWin2000
                                   : OsCodeLaterNt,
              GetOsVersionCode());

    Prepare("KwzTestVersion", SERVICE_AUTO_START);
    MakeStartProgDb();
    SkipFullHiveExport();
    MakeOptimizerDb({"INSERT INTO OptimizeServiceInfo VALUES('KwzTestVersion', 'x', 4, 1);"});
    OptimizeRunParams params;
    params.items = "00000000000";
    params.options = "000001";
    ASSERT_EQ(0, COptimizer().Run(params));
    // On win98 the service phase changes nothing, so the service keeps its automatic start. The
    // backup there is empty, which the parser reads as having no count.
    EXPECT_EQ(hasServices ? 4 : 2, GetServiceStartType("KwzTestVersion"));

    std::string name = Query("VellmarOpti.xdb", "select SvcBackupFileName from OptimizeRunInfo;").at(0);
    std::string plain = Path("svc.plain");
    ASSERT_TRUE(Unseal(Path("SystemBackup\\" + name).c_str(), plain.c_str()));
    std::string text = ReadWholeFile(plain);
    EXPECT_EQ(hasServices, text.find("\r\nKwzTestVersion 2\r\n") != std::string::npos) << text;
    EXPECT_EQ(hasServices, !text.empty());

    SetServiceStartType("KwzTestVersion", 3);
    int stop = 0;
    COptimizer restore;
    // Where services exist, the restore puts back the backed-up 2. On win98 the empty backup
    // restores nothing, so the 3 set above remains.
    EXPECT_FALSE(restore.RestoreSystem(nullptr, stop));
    EXPECT_EQ(hasServices ? 2 : 3, GetServiceStartType("KwzTestVersion"));
}
