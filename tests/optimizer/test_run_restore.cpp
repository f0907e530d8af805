#include "platform/Clock.h"
#include "platform/ProgramDir.h"
#include "platform/ShellFolders.h"
#include "optimizer/Optimizer.h"
#include "optimizer/OsVersionCode.h"
#include "registry/RegStringValue.h"
#include "registry/RegistryView.h"
#include "optimizer/RestoreWork.h"
#include "optimizer/ServiceStartType.h"
#include "store/DbConnection.h"
#include "store/SealedContainer.h"

#include "tests/optimizer/OptimizerSandbox.h"
#include "tests/startup/StartupStateGuard.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace {

std::string ListedKey()
{
    return TestKeyPath() + "\\Listed";
}
const char SvcAuto[] = "KwzTestRunAuto";
const char SvcDemand[] = "KwzTestRunDemand";

std::string Value(const std::string& path, const char* name)
{
    return CRegStringValue((path + "\\" + name).c_str(), "<absent>", false, HKEY_CURRENT_USER).Read();
}

void SetValue(const std::string& path, const char* name, const std::string& text)
{
    CRegStringValue((path + "\\" + name).c_str(), "", false, HKEY_CURRENT_USER).Assign(text);
}

// Name -> data of every value of a key.
std::map<std::string, std::string> Values(HKEY root, const char* path)
{
    std::map<std::string, std::string> values;
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return values;
    for (DWORD i = 0;; ++i)
    {
        char name[1024];
        BYTE data[4096];
        DWORD nameSize = sizeof(name), dataSize = sizeof(data), type = 0;
        if (RegEnumValueA(key, i, name, &nameSize, nullptr, &type, data, &dataSize) != ERROR_SUCCESS)
            break;
        values[name] = std::string(reinterpret_cast<char*>(data), dataSize);
    }
    RegCloseKey(key);
    return values;
}

// A file regedit wrote, as narrow text: the ANSI form as it is, the UTF-16 form (it
// starts with its byte-order mark) with every character above 0x7f as "?".
std::string RegeditFileText(const std::string& bytes)
{
    if (bytes.size() < 2 || bytes[0] != '\xff' || bytes[1] != '\xfe')
        return bytes;
    std::string text;
    for (size_t at = 2; at + 1 < bytes.size(); at += 2)
        text += bytes[at + 1] == 0 && static_cast<unsigned char>(bytes[at]) < 0x80 ? bytes[at] : '?';
    return text;
}

std::vector<std::string> Lines(const std::vector<RestoreDifference>& differences);

const char RunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const char StartupEntry[] = "KwzTestStartupEntry";

// Sets stop when a step label shows the given text, as a stop request would.
class StoppingProgress : public RecordingProgress
{
public:
    StoppingProgress(OptimizeRunParams& params, const std::string& at) : m_params(params), m_at(at) {}
    void ShowStep(int label, const std::string& text) override
    {
        RecordingProgress::ShowStep(label, text);
        if (text == m_at)
            m_params.stop = 1;
    }

private:
    OptimizeRunParams& m_params;
    std::string m_at;
};

// Holds the optimizer's container without sharing once the result page is shown, as
// another program or a full disk would, so the seal-back at the end of the run fails.
class HoldingProgress : public RecordingProgress
{
public:
    explicit HoldingProgress(const std::string& container) : m_container(container) {}
    ~HoldingProgress() override { Release(); }
    void Navigate(const std::string& url) override
    {
        RecordingProgress::Navigate(url);
        if (url.size() >= 6 && url.compare(url.size() - 6, 6, "05.htm") == 0)
            m_held = CreateFileA(m_container.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    }
    bool Held() const { return m_held != INVALID_HANDLE_VALUE; }
    void Release()
    {
        if (Held())
            CloseHandle(m_held);
        m_held = INVALID_HANDLE_VALUE;
    }

private:
    std::string m_container;
    HANDLE m_held = INVALID_HANDLE_VALUE;
};

class RunRestore : public OptimizerSandbox
{
protected:
    void SetUp() override
    {
        OptimizerSandbox::SetUp();
        m_wallpaper = Value("Control Panel\\Desktop", "Wallpaper");
        m_original = Value("Control Panel\\Desktop", "OriginalWallpaper");
        // A run cleans the prefix's own start-up entries: they are held aside for the
        // test and put back exactly afterwards; the test's own entry stands in for them.
        m_startup.reset(new CStartupStateGuard());
        SetValue(RunKey, StartupEntry, "C:\\Nowhere\\kwzt_run_entry.exe");
        m_runValues = Values(HKEY_CURRENT_USER, RunKey);
        DeleteTestService(SvcAuto);
        DeleteTestService(SvcDemand);
        ASSERT_TRUE(CreateTestService(SvcAuto, SERVICE_AUTO_START));
        ASSERT_TRUE(CreateTestService(SvcDemand, SERVICE_DEMAND_START));
        MakeStartProgDb();
        SkipFullHiveExport();
        MakeOptimizerDb({
            std::string("INSERT INTO OptimizeRegistryInfo VALUES(1, 'HKEY_CURRENT_USER\\") + ListedKey() +
                "', 'A', 'REG_SZ', '1');",
            std::string("INSERT INTO OptimizeRegistryInfo VALUES(2, 'HKEY_CURRENT_USER\\") + ListedKey() +
                "', 'B', 'REG_SZ', '2');",
            "INSERT INTO OptimizeRegistryInfo VALUES(3, 'HKEY_NOWHERE\\Software', 'C', 'REG_SZ', '3');",
            std::string("INSERT INTO OptimizeServiceInfo VALUES('") + SvcAuto + "', 'a', 4, 1);",
            std::string("INSERT INTO OptimizeServiceInfo VALUES('") + SvcDemand + "', 'd', 2, 1);",
            std::string("INSERT INTO OptimizeServiceInfo VALUES('") + SvcDemand + "', 'd', 4, 2);",
        });
        SetValue(ListedKey(), "A", "before-a");
        SetValue(ListedKey(), "B", "before-b");
        SetValue("Control Panel\\Desktop", "Wallpaper", "C:\\kwz\\before.bmp");
        SetValue("Control Panel\\Desktop", "OriginalWallpaper", "C:\\kwz\\original.bmp");
    }
    void TearDown() override
    {
        DeleteTestService(SvcAuto);
        DeleteTestService(SvcDemand);
        SetValue("Control Panel\\Desktop", "Wallpaper", m_wallpaper == "<absent>" ? "" : m_wallpaper);
        SetValue("Control Panel\\Desktop", "OriginalWallpaper", m_original == "<absent>" ? "" : m_original);
        SetTestClock(nullptr, nullptr);
        m_startup.reset();
        OptimizerSandbox::TearDown();
    }

    int RunOnce(RecordingProgress& progress, OptimizeRunParams& params)
    {
        params.items = "00000000001";
        params.options = "000001";
        params.progress = &progress;
        COptimizer optimizer;
        return optimizer.Run(params);
    }

    std::vector<std::string> BackupFiles(const char* pattern)
    {
        std::vector<std::string> names;
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA(Path(std::string("SystemBackup\\") + pattern).c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return names;
        do
            names.push_back(found.cFileName);
        while (FindNextFileA(search, &found));
        FindClose(search);
        return names;
    }

    // A clock the test moves: 2026-01-02 03:04:<second>.
    void SetClockSecond(int* second)
    {
        SetTestClock(
            [second]() {
                struct tm t = {};
                t.tm_year = 126;
                t.tm_mon = 0;
                t.tm_mday = 2;
                t.tm_hour = 3;
                t.tm_min = 4;
                t.tm_sec = *second;
                return t;
            },
            nullptr);
    }

    std::string m_wallpaper;
    std::string m_original;
    std::map<std::string, std::string> m_runValues;
    std::unique_ptr<CStartupStateGuard> m_startup;
};

}  // namespace

TEST_F(RunRestore, RunThenRestorePutsTheSystemBack)
{
    RecordingProgress progress;
    OptimizeRunParams params;
    ASSERT_EQ(0, RunOnce(progress, params));
    EXPECT_TRUE(boxes.empty()) << boxes[0].text;

    EXPECT_EQ(std::vector<std::string>({"2"}), Query("VellmarOpti.xdb", "select Status from OptimizeRunInfo;"));
    EXPECT_EQ(std::vector<std::string>({"1"}), Query("VellmarOpti.xdb", "select Mode from OptimizeRunInfo;"));
    std::vector<std::string> regName = Query("VellmarOpti.xdb", "select RegBackupFileName from OptimizeRunInfo;");
    ASSERT_EQ(1u, regName.size());
    EXPECT_EQ(0u, regName[0].find("SysRegBackup_"));
    EXPECT_EQ(std::vector<std::string>({regName[0]}), BackupFiles("SysRegBackup_*.reg"));
    EXPECT_EQ(1u, BackupFiles("SysSvcBackup_*.dat").size());
    EXPECT_TRUE(ContainerReadable(Path("SystemBackup\\" + regName[0]).c_str()));
    std::string plain = Path("reg.plain");
    ASSERT_TRUE(Unseal(Path("SystemBackup\\" + regName[0]).c_str(), plain.c_str()));
    std::string backup = ReadWholeFile(plain);
    EXPECT_EQ(0u, backup.find("REGEDIT4\r\n"));
    std::string section = std::string("\r\n[HKEY_CURRENT_USER\\") + ListedKey() + "]\r\n";
    size_t first = backup.find(section);
    ASSERT_NE(std::string::npos, first);
    EXPECT_EQ(std::string::npos, backup.find(section, first + 1)) << "two rows of one key export it once";
    EXPECT_NE(std::string::npos, backup.find("\"A\" = \"before-a\"\r\n"));
    // HKEY_CLASSES_ROOT.REG was there: no full export ran.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(Path("SystemBackup\\HKEY_LOCAL_MACHINE.REG").c_str()));

    // Services: rule d for both; only the rows of mode 1.
    EXPECT_EQ(4, GetServiceStartType(SvcAuto));
    EXPECT_EQ(2, GetServiceStartType(SvcDemand));
    EXPECT_EQ("C:\\kwz\\before.bmp", Value("Software\\ZELKO", "Wallpaper"));
    EXPECT_EQ("C:\\kwz\\original.bmp", Value("Software\\ZELKO", "OriginalWallpaper"));

    std::string page = ReadWholeFile(Path("ProgressPage\\05.htm"));
    EXPECT_NE(std::string::npos, page.find("</html>"));
    EXPECT_EQ(std::string::npos, page.find("%d"));

    ASSERT_FALSE(progress.bar.empty());
    EXPECT_EQ(100, progress.bar.back());
    for (size_t i = 1; i < progress.bar.size(); ++i)
        EXPECT_LE(progress.bar[i - 1], progress.bar[i]) << "the bar never goes back during a run";
    std::vector<std::string> expectedPages;
    for (int n : {1, 2, 3, 4, 5})
        expectedPages.push_back("file://" + std::string(ProgramDir) + "\\ProgressPage\\0" + std::to_string(n) + ".htm");
    EXPECT_EQ(expectedPages, progress.pages);
    EXPECT_EQ(1, progress.steps.front().first);
    EXPECT_EQ(3, progress.steps.back().first);
    EXPECT_EQ("추가 시스템 최적화를 완료하였습니다.", progress.steps.back().second);
    EXPECT_EQ(0u, Values(HKEY_CURRENT_USER, RunKey).count(StartupEntry)) << "the start-up clean removed it";

    // Changes after the run; the restore undoes them.
    SetValue(ListedKey(), "A", "changed");
    SetValue(ListedKey(), "Added", "new");
    SetValue("Control Panel\\Desktop", "Wallpaper", "C:\\kwz\\after.bmp");
    RecordingProgress bar;
    int stop = 0;
    ASSERT_TRUE(PerformRestore(&bar, stop, nullptr));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("시스템 복구가 완료되었습니다. 시스템을 다시 시작하시면 적용됩니다.", boxes[0].text);
    EXPECT_EQ("before-a", Value(ListedKey(), "A"));
    EXPECT_EQ("before-b", Value(ListedKey(), "B"));
    EXPECT_EQ("<absent>", Value(ListedKey(), "Added"));
    EXPECT_EQ(2, GetServiceStartType(SvcAuto));
    EXPECT_EQ(3, GetServiceStartType(SvcDemand));
    EXPECT_EQ("C:\\kwz\\before.bmp", Value("Control Panel\\Desktop", "Wallpaper"));
    EXPECT_EQ("C:\\kwz\\original.bmp", Value("Control Panel\\Desktop", "OriginalWallpaper"));
    EXPECT_EQ(m_runValues, Values(HKEY_CURRENT_USER, RunKey)) << "start-up entries come back";
    ASSERT_FALSE(bar.bar.empty());
    EXPECT_EQ(0, bar.bar.front());
    EXPECT_EQ(100, bar.bar.back());
    // Nothing of the backup was used up: the restore changes no row.
    EXPECT_EQ(std::vector<std::string>({"2"}), Query("VellmarOpti.xdb", "select Status from OptimizeRunInfo;"));
}

// The run's start-up clean changes the machine's Run keys in both registry views on
// 64-bit Windows; the restore puts a value back into the view it came from.
TEST_F(RunRestore, StartUpEntryOfTheOtherRegistryViewComesBackThere)
{
    if (!OtherRegistryViewExists())
        GTEST_SKIP() << "32-bit Windows has one registry view";
    const std::string full = std::string(RunKey) + "\\KwzTestOtherView";
    const REGSAM other = RegistryViewFlag(OtherRegistryView());
    CRegStringValue(full.c_str(), "", true, HKEY_LOCAL_MACHINE, other).Assign("C:\\Nowhere\\kwzt_other.exe /s");
    ASSERT_EQ("C:\\Nowhere\\kwzt_other.exe /s",
              CRegStringValue(full.c_str(), "", false, HKEY_LOCAL_MACHINE, other).Value());
    RecordingProgress progress;
    OptimizeRunParams params;
    ASSERT_EQ(0, RunOnce(progress, params));
    EXPECT_FALSE(CRegStringValue(full.c_str(), "", false, HKEY_LOCAL_MACHINE, other).IsRead())
        << "the start-up clean removed it from its view";

    RecordingProgress bar;
    int stop = 0;
    ASSERT_TRUE(PerformRestore(&bar, stop, nullptr));
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, RunKey, 0, KEY_READ | other, &key));
    char data[256] = {};
    DWORD size = sizeof(data) - 1, type = 0;
    LONG rc = RegQueryValueExA(key, "KwzTestOtherView", nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(key);
    ASSERT_EQ(ERROR_SUCCESS, rc);
    EXPECT_EQ(std::string("C:\\Nowhere\\kwzt_other.exe /s"), data);
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
    EXPECT_FALSE(CRegStringValue(full.c_str(), "", false, HKEY_LOCAL_MACHINE).IsRead()) << "not into the own view";
}

TEST_F(RunRestore, LogLinesOfARun)
{
    RecordingProgress progress;
    OptimizeRunParams params;
    COptimizer optimizer;
    params.items = "00000000001";
    params.options = "000001";
    params.progress = &progress;
    ASSERT_EQ(0, optimizer.Run(params));
    const char* expected[] = {
        "[시스템 백업] 레지스트리 백업을 완료하였습니다.",
        "[시스템 백업] 서비스 설정의 백업을 완료하였습니다.",
        "[레지스트리 최적화] 레지스트리 최적화 작업을 시작합니다.",
        "[레지스트리 최적화] 레지스트리 최적화 작업을 완료하였습니다.",
        "[서비스 최적화] 서비스 최적화 작업을 시작합니다.",
        "[서비스 최적화] 서비스 최적화 작업을 완료하였습니다.",
        "[시스템 최적화] 추가 시스템 최적화를 실행합니다.",
        " - 시작프로그램 목록을 정리하였습니다.",
        "[시스템 최적화] 추가 시스템 최적화를 완료하였습니다.",
    };
    std::string log;
    for (const char* line : expected)
        log += std::string(line) + "\r\n";
    EXPECT_EQ(log, optimizer.LogText());
    EXPECT_EQ(log, progress.log);
    EXPECT_EQ(1, optimizer.FoundAutomatic());
    EXPECT_EQ(1, optimizer.FoundOnDemand());
    EXPECT_EQ(1, optimizer.RecommendedAutomatic());
    EXPECT_EQ(0, optimizer.RecommendedOnDemand());
    EXPECT_EQ(1, optimizer.RunId());
}

TEST_F(RunRestore, StopLeavesStatusOneAndStillSealsBack)
{
    OptimizeRunParams params;
    StoppingProgress progress(params, "레지스트리 최적화를 진행하고 있습니다.");
    ASSERT_EQ(1, RunOnce(progress, params));
    EXPECT_EQ(std::vector<std::string>({"1"}), Query("VellmarOpti.xdb", "select Status from OptimizeRunInfo;"));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(Path("ProgressPage\\05.htm").c_str()));
    EXPECT_NE(std::string::npos, progress.log.find("[시스템 최적화]시스템 최적화가 중지되었습니다.\r\n"));
    EXPECT_EQ(std::string::npos, progress.log.find("[서비스 최적화]"));
    EXPECT_EQ(2, GetServiceStartType(SvcAuto)) << "the service phase did not run";
}

TEST_F(RunRestore, FailedSealStopsTheRunWithoutARow)
{
    // SystemBackup is a file: nothing can be sealed into it.
    DeleteFileA(Path("SystemBackup\\HKEY_CLASSES_ROOT.REG").c_str());
    ASSERT_TRUE(RemoveDirectoryA(Path("SystemBackup").c_str()));
    WriteWholeFile(Path("SystemBackup"), "not a folder");
    RecordingProgress progress;
    OptimizeRunParams params;
    ASSERT_EQ(1, RunOnce(progress, params));
    EXPECT_TRUE(Query("VellmarOpti.xdb", "select RunID from OptimizeRunInfo;").empty());
    EXPECT_NE(std::string::npos, progress.log.find(" - 레지스트리 정보 백업에 실패하였습니다.\r\n"));
    EXPECT_EQ(2, GetServiceStartType(SvcAuto));
    DeleteFileA(Path("SystemBackup").c_str());
}

// An export the backup could not open or write fails the backup as a failed seal does:
// the run stops before it changes anything, and no row names the broken backup.
TEST_F(RunRestore, FailedExportStopsTheRunWithoutARow)
{
    int second = 5;
    SetClockSecond(&second);
    const std::string work = InternetCacheFolder() + "\\SysRegBackup_2026_01_02_03_04_05.reg";
    // Held by another program: it cannot be deleted, and the export cannot open it.
    HANDLE held = CreateFileA(work.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    RecordingProgress progress;
    OptimizeRunParams params;
    EXPECT_EQ(1, RunOnce(progress, params));
    CloseHandle(held);
    DeleteFileA(work.c_str());
    EXPECT_TRUE(Query("VellmarOpti.xdb", "select RunID from OptimizeRunInfo;").empty());
    EXPECT_NE(std::string::npos, progress.log.find(" - 레지스트리 정보 백업에 실패하였습니다.\r\n"));
    EXPECT_EQ(2, GetServiceStartType(SvcAuto)) << "the service phase did not run";
    EXPECT_TRUE(BackupFiles("SysRegBackup_*.reg").empty()) << "nothing was sealed";
}

TEST_F(RunRestore, RestoreUsesTheOldestOfThreeRuns)
{
    int second = 0;
    SetClockSecond(&second);
    for (const char* state : {"first", "second", "third"})
    {
        SetValue(ListedKey(), "A", state);
        RecordingProgress progress;
        OptimizeRunParams params;
        ASSERT_EQ(0, RunOnce(progress, params)) << state;
        second += 7;
    }
    EXPECT_EQ(3u, BackupFiles("SysRegBackup_*.reg").size());
    EXPECT_EQ(std::vector<std::string>({"1", "2", "3"}),
              Query("VellmarOpti.xdb", "select RunID from OptimizeRunInfo order by RunID;"));
    EXPECT_EQ(std::vector<std::string>({"SysRegBackup_2026_01_02_03_04_00.reg"}),
              Query("VellmarOpti.xdb", "select RegBackupFileName from OptimizeRunInfo where RunID = 1;"));
    int stop = 0;
    ASSERT_TRUE(PerformRestore(nullptr, stop, nullptr));
    EXPECT_EQ("first", Value(ListedKey(), "A"));
}

// The run's row lives in the working copy until the seal-back. When that fails the run
// is not complete; its backups are recorded again by the next open, so the state before
// the first run is what a restore puts back, before and after a later run.
TEST_F(RunRestore, FailedSealBackIsNoCompletionAndTheFirstStateStaysRestorable)
{
    int second = 0;
    SetClockSecond(&second);
    std::string container = Path("db\\VellmarOpti.xdb");
    {
        HoldingProgress progress(container);
        OptimizeRunParams params;
        EXPECT_EQ(1, RunOnce(progress, params)) << "a run whose row was not stored is not complete";
        EXPECT_TRUE(progress.Held());
        EXPECT_NE(0, params.stop);
    }
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("시스템 오류가 발생하였습니다. 잠시후에 다시 시도해 주십시오.", boxes[0].text);
    EXPECT_EQ("ZELKO 시스템 최적화", boxes[0].caption);
    EXPECT_TRUE(Query("VellmarOpti.xdb", "select RunID from OptimizeRunInfo;").empty()) << "the row was lost";
    EXPECT_EQ(std::vector<std::string>({"SysRegBackup_2026_01_02_03_04_00.reg"}), BackupFiles("SysRegBackup_*.reg"));
    EXPECT_EQ(4, GetServiceStartType(SvcAuto)) << "the run did change the system";

    // A restore right away puts back the state before that run.
    boxes.clear();
    SetValue(ListedKey(), "A", "changed");
    int stop = 0;
    ASSERT_TRUE(PerformRestore(nullptr, stop, nullptr));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("시스템 복구가 완료되었습니다. 시스템을 다시 시작하시면 적용됩니다.", boxes[0].text);
    EXPECT_EQ("before-a", Value(ListedKey(), "A"));
    EXPECT_EQ(2, GetServiceStartType(SvcAuto));
    EXPECT_EQ(3, GetServiceStartType(SvcDemand));

    // The next run records the lost run first: its backup stays the oldest.
    SetValue(ListedKey(), "A", "second");
    second = 7;
    RecordingProgress progress;
    OptimizeRunParams params;
    ASSERT_EQ(0, RunOnce(progress, params));
    EXPECT_EQ(std::vector<std::string>({"1", "2"}),
              Query("VellmarOpti.xdb", "select RunID from OptimizeRunInfo order by RunID;"));
    EXPECT_EQ(std::vector<std::string>({"SysRegBackup_2026_01_02_03_04_00.reg|SysSvcBackup_2026_01_02_03_04_00.dat|1|"
                                        "2026-01-02 03:04:00"}),
              Query("VellmarOpti.xdb", "select RegBackupFileName || '|' || SvcBackupFileName || '|' || Status || "
                                       "'|' || RunTime from OptimizeRunInfo where RunID = 1;"));
    EXPECT_EQ(std::vector<std::string>({"2"}),
              Query("VellmarOpti.xdb", "select Status from OptimizeRunInfo where RunID = 2;"));
    SetValue(ListedKey(), "A", "changed");
    ASSERT_TRUE(PerformRestore(nullptr, stop, nullptr));
    EXPECT_EQ("before-a", Value(ListedKey(), "A")) << "the state before the first run";
}

// A run never overwrites a backup pair: one of the same stamp (a clock set back) may be
// all that is left of an earlier run.
TEST_F(RunRestore, BackupNeverOverwritesAPairOfTheSameStamp)
{
    int second = 0;
    SetClockSecond(&second);
    std::string container = Path("db\\VellmarOpti.xdb");
    {
        HoldingProgress progress(container);
        OptimizeRunParams params;
        EXPECT_EQ(1, RunOnce(progress, params));
    }
    std::string regSealed = Path("SystemBackup\\SysRegBackup_2026_01_02_03_04_00.reg");
    std::string svcSealed = Path("SystemBackup\\SysSvcBackup_2026_01_02_03_04_00.dat");
    std::string regBefore = ReadWholeFile(regSealed);
    std::string svcBefore = ReadWholeFile(svcSealed);
    ASSERT_FALSE(regBefore.empty());

    SetValue(ListedKey(), "A", "second");
    RecordingProgress progress;
    OptimizeRunParams params;
    EXPECT_EQ(1, RunOnce(progress, params)) << "same stamp: the backup fails, the run stops";
    EXPECT_NE(std::string::npos, progress.log.find(" - 레지스트리 정보 백업에 실패하였습니다.\r\n"));
    EXPECT_EQ(regBefore, ReadWholeFile(regSealed));
    EXPECT_EQ(svcBefore, ReadWholeFile(svcSealed));
    // The stopped run still sealed back the row it recorded for the lost run.
    EXPECT_EQ(std::vector<std::string>({"SysRegBackup_2026_01_02_03_04_00.reg"}),
              Query("VellmarOpti.xdb", "select RegBackupFileName from OptimizeRunInfo;"));
    int stop = 0;
    ASSERT_TRUE(PerformRestore(nullptr, stop, nullptr));
    EXPECT_EQ("before-a", Value(ListedKey(), "A"));
}

TEST_F(RunRestore, NothingToRestore)
{
    SetValue("Control Panel\\Desktop", "Wallpaper", "C:\\kwz\\current.bmp");
    SetValue("Software\\ZELKO", "Wallpaper", "C:\\kwz\\stored.bmp");
    int stop = 0;
    EXPECT_FALSE(PerformRestore(nullptr, stop, nullptr));
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ("시스템 최적화 백업 정보가 존재하지 않습니다.", boxes[0].text);
    EXPECT_EQ("ZELKO 시스템 최적화", boxes[0].caption);
    EXPECT_EQ("시스템 복구가 중지되었습니다.", boxes[1].text);
    EXPECT_EQ("C:\\kwz\\current.bmp", Value("Control Panel\\Desktop", "Wallpaper")) << "wallpaper untouched";
    EXPECT_EQ("before-a", Value(ListedKey(), "A"));
}

TEST_F(RunRestore, UnusableBackupDeletesNothing)
{
    RecordingProgress progress;
    OptimizeRunParams params;
    ASSERT_EQ(0, RunOnce(progress, params));
    std::string regName = Query("VellmarOpti.xdb", "select RegBackupFileName from OptimizeRunInfo;").at(0);
    std::string sealed = Path("SystemBackup\\" + regName);

    // A backup that does not hold a registry export.
    WriteWholeFile(Path("junk.txt"), "not an export");
    ASSERT_TRUE(Seal(Path("junk.txt").c_str(), sealed.c_str()));
    int stop = 0;
    COptimizer optimizer;
    EXPECT_TRUE(optimizer.RestoreSystem(nullptr, stop));
    EXPECT_EQ("before-a", Value(ListedKey(), "A")) << "the listed key is not deleted";

    // A missing backup: the unseal message, and still nothing deleted.
    DeleteFileA(sealed.c_str());
    boxes.clear();
    COptimizer again;
    EXPECT_TRUE(again.RestoreSystem(nullptr, stop));
    EXPECT_EQ(1u, boxes.size());
    EXPECT_EQ("before-a", Value(ListedKey(), "A"));
    EXPECT_EQ(4, GetServiceStartType(SvcAuto)) << "no service was set back";
}

// A backup that starts as an export but that the strict reader refuses is unusable:
// every listed key is still there afterwards, and nothing else is put back either.
TEST_F(RunRestore, BackupTheReaderRefusesDeletesNothing)
{
    RecordingProgress progress;
    OptimizeRunParams params;
    ASSERT_EQ(0, RunOnce(progress, params));
    std::string regName = Query("VellmarOpti.xdb", "select RegBackupFileName from OptimizeRunInfo;").at(0);
    WriteWholeFile(Path("bad.reg"), "REGEDIT4\r\n\"A\" = \"x\"\r\n");
    ASSERT_TRUE(Seal(Path("bad.reg").c_str(), Path("SystemBackup\\" + regName).c_str()));
    SetValue(ListedKey(), "Added", "after the run");

    int stop = 0;
    EXPECT_FALSE(PerformRestore(nullptr, stop, nullptr));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("시스템 복구가 중지되었습니다.", boxes[0].text);
    HKEY listed = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, ListedKey().c_str(), 0, KEY_READ, &listed))
        << "the listed key is still there";
    RegCloseKey(listed);
    EXPECT_EQ("before-a", Value(ListedKey(), "A"));
    EXPECT_EQ("before-b", Value(ListedKey(), "B"));
    EXPECT_EQ("after the run", Value(ListedKey(), "Added"));
    EXPECT_EQ(4, GetServiceStartType(SvcAuto)) << "no service was set back";
}

// The table may list keys the backup never held (a newer table after a reinstall):
// those are left alone, since nothing could put them back.
TEST_F(RunRestore, RestoreDeletesOnlyKeysTheBackupHolds)
{
    RecordingProgress progress;
    OptimizeRunParams params;
    ASSERT_EQ(0, RunOnce(progress, params));
    const std::string newer = TestKeyPath() + "\\Newer";
    SetValue(newer, "N", "the user's");
    std::string plain = Path("opti.plain");
    ASSERT_TRUE(Unseal(Path("db\\VellmarOpti.xdb").c_str(), plain.c_str()));
    {
        CDbConnection db;
        db.Open(plain.c_str(), 0);
        db.ExecuteStatement(
            ("INSERT INTO OptimizeRegistryInfo VALUES(9, 'HKEY_CURRENT_USER\\" + newer + "', 'N', 'REG_SZ', '9');")
                .c_str());
    }
    ASSERT_TRUE(Seal(plain.c_str(), Path("db\\VellmarOpti.xdb").c_str()));
    SetValue(ListedKey(), "A", "changed");

    std::vector<RestoreDifference> remaining;
    int stop = 0;
    ASSERT_TRUE(PerformRestore(nullptr, stop, nullptr, &remaining));
    EXPECT_EQ("the user's", Value(newer, "N")) << "a key the backup does not hold stays";
    EXPECT_EQ("before-a", Value(ListedKey(), "A")) << "a key it holds is put back";
    EXPECT_TRUE(remaining.empty()) << DifferenceLine(remaining.front());
}

// The check comes after every step: what the full hives put back last is what it sees.
TEST_F(RunRestore, CheckSeesTheStateAfterTheFullHives)
{
    RecordingProgress progress;
    OptimizeRunParams params;
    ASSERT_EQ(0, RunOnce(progress, params));
    WriteWholeFile(Path("SystemBackup\\HKEY_CURRENT_USER.REG"),
                   "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\" + ListedKey() + "]\r\n\"A\" = \"from the hive\"\r\n");
    std::vector<RestoreDifference> remaining;
    int stop = 0;
    ASSERT_TRUE(PerformRestore(nullptr, stop, nullptr, &remaining));
    EXPECT_EQ("from the hive", Value(ListedKey(), "A"));
    EXPECT_EQ(std::vector<std::string>({"HKEY_CURRENT_USER\\" + ListedKey() + "\tA\t\"before-a\"\t\"from the hive\""}),
              Lines(remaining));
}

TEST_F(RunRestore, MissingDatabaseEndsTheRunBeforeAnyPhase)
{
    DeleteFileA(Path("db\\VellmarOpti.xdb").c_str());
    RecordingProgress progress;
    OptimizeRunParams params;
    EXPECT_EQ(0, RunOnce(progress, params));
    EXPECT_EQ(1u, boxes.size());
    EXPECT_TRUE(progress.pages.empty());
    EXPECT_EQ(2, GetServiceStartType(SvcAuto));
    EXPECT_TRUE(BackupFiles("SysRegBackup_*.reg").empty());
}

TEST_F(RunRestore, FullHivesExportedOnceAndImportedInOrder)
{
    DeleteFileA(Path("SystemBackup\\HKEY_CLASSES_ROOT.REG").c_str());
    SetValue(TestKeyPath(), "Hive", "exported");
    // Each file is a registry file of that hive: its header, and a key every prefix has
    // (the test's own key, with the value just set, for the user's hive).
    const std::string ownKey = std::string("\\") + TestKeyPath() + "]\r\n";
    const struct
    {
        const char* hive;
        std::string key;
    } hives[] = {
        {"HKEY_CLASSES_ROOT", "\r\n[HKEY_CLASSES_ROOT\\CLSID]\r\n"},
        {"HKEY_CURRENT_USER", "\r\n[HKEY_CURRENT_USER" + ownKey},
        {"HKEY_LOCAL_MACHINE", "\r\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion]\r\n"},
        {"HKEY_USERS", "\r\n[HKEY_USERS\\.Default]\r\n"},
        {"HKEY_CURRENT_CONFIG", "\r\n[HKEY_CURRENT_CONFIG\\Software]\r\n"},
    };
    COptimizer optimizer;
    optimizer.ExportFullHives();
    for (const auto& h : hives)
    {
        std::string text = RegeditFileText(ReadWholeFile(Path(std::string("SystemBackup\\") + h.hive + ".REG")));
        EXPECT_TRUE(text.rfind("REGEDIT4\r\n", 0) == 0 ||
                    text.rfind("Windows Registry Editor Version 5.00\r\n", 0) == 0)
            << h.hive << ": " << text.substr(0, 40);
        EXPECT_NE(std::string::npos, text.find(h.key)) << h.hive;
    }
    std::string user = RegeditFileText(ReadWholeFile(Path("SystemBackup\\HKEY_CURRENT_USER.REG")));
    size_t own = user.find("[HKEY_CURRENT_USER" + ownKey);
    ASSERT_NE(std::string::npos, own);
    EXPECT_EQ(own + 18 + ownKey.size(), user.find("\"Hive\"=\"exported\"", own)) << "the value of this run";
    // The user's hive is also below HKEY_USERS.
    EXPECT_NE(std::string::npos, RegeditFileText(ReadWholeFile(Path("SystemBackup\\HKEY_USERS.REG"))).find(ownKey));
    // Only a missing HKEY_CLASSES_ROOT.REG starts the export.
    ASSERT_TRUE(DeleteFileA(Path("SystemBackup\\HKEY_USERS.REG").c_str()));
    optimizer.ExportFullHives();
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(Path("SystemBackup\\HKEY_USERS.REG").c_str()));

    // The import order, with each file setting the same value: the last one wins.
    const char* order[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_CURRENT_CONFIG"};
    for (const char* hive : order)
        WriteWholeFile(Path(std::string("SystemBackup\\") + hive + ".REG"),
                       std::string("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\") + TestKeyPath() + "]\r\n\"Hive\" = \"" +
                           hive + "\"\r\n");
    RecordingProgress bar;
    optimizer.ImportFullHives(&bar);
    EXPECT_EQ("HKEY_CURRENT_CONFIG", Value(TestKeyPath(), "Hive"));
    EXPECT_EQ((std::vector<int>{96, 95, 97, 96, 98, 97, 99, 98, 100}), bar.bar) << "HKEY_USERS.REG is missing";
}

TEST_F(RunRestore, DatabaseErrorInAPhaseIsShownAndTheRunGoesOn)
{
    // No registry item table: the backup and the registry phase each report the error.
    MakeOptimizerDb({"DROP TABLE OptimizeRegistryInfo;",
                     std::string("INSERT INTO OptimizeServiceInfo VALUES('") + SvcAuto + "', 'a', 4, 1);"});
    RecordingProgress progress;
    OptimizeRunParams params;
    ASSERT_EQ(0, RunOnce(progress, params));
    ASSERT_EQ(2u, boxes.size());
    for (const RecordedBox& box : boxes)
    {
        EXPECT_EQ("시스템 오류가 발생하였습니다. 잠시후에 다시 시도해 주십시오.", box.text);
        EXPECT_EQ("ZELKO 시스템 최적화", box.caption);
    }
    EXPECT_EQ(std::vector<std::string>({"2"}), Query("VellmarOpti.xdb", "select Status from OptimizeRunInfo;"));
    EXPECT_EQ(4, GetServiceStartType(SvcAuto)) << "the service phase still ran";
    EXPECT_NE(std::string::npos, progress.log.find("[시스템 백업] 레지스트리 백업을 완료하였습니다."));
    EXPECT_EQ(std::string::npos, progress.log.find("[레지스트리 최적화]"));
}

// Windows 98: no service manager. The run skips the service backup and phase, the
// restore touches no service and its bar takes the short road.
TEST_F(RunRestore, Windows98RunAndRestore)
{
    if (ChildVersion().empty())
    {
        EXPECT_EQ(0, RunUnderVersion("win98", "RunRestore.Windows98RunAndRestore"));
        return;
    }
    ASSERT_EQ(OsCodeWin98, GetOsVersionCode());
    RecordingProgress progress;
    OptimizeRunParams params;
    ASSERT_EQ(0, RunOnce(progress, params));
    EXPECT_EQ(2, GetServiceStartType(SvcAuto)) << "the service phase changes nothing";
    EXPECT_EQ(std::string::npos, progress.log.find("[서비스 최적화]"));
    EXPECT_NE(std::string::npos, progress.log.find("[시스템 백업] 서비스 설정의 백업을 완료하였습니다."));
    std::vector<std::string> svc = Query("VellmarOpti.xdb", "select SvcBackupFileName from OptimizeRunInfo;");
    ASSERT_EQ(1u, svc.size());
    std::string plain = Path("svc.plain");
    ASSERT_TRUE(Unseal(Path("SystemBackup\\" + svc[0]).c_str(), plain.c_str()));
    EXPECT_EQ("", ReadWholeFile(plain)) << "the service backup holds nothing";

    SetServiceStartType(SvcAuto, 4);
    RecordingProgress bar;
    int stop = 0;
    COptimizer optimizer;
    ASSERT_FALSE(optimizer.RestoreSystem(&bar, stop));
    EXPECT_EQ(4, GetServiceStartType(SvcAuto)) << "no service is touched";
    // Only HKEY_CLASSES_ROOT.REG exists of the five hive files.
    EXPECT_EQ(std::vector<int>({0, 50, 100, 95, 96, 95, 97, 98, 99, 100, 100}), bar.bar);
}

namespace {

std::vector<std::string> Lines(const std::vector<RestoreDifference>& differences)
{
    std::vector<std::string> lines;
    for (const RestoreDifference& d : differences)
        lines.push_back(DifferenceLine(d));
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::string Hkcu(const std::string& path)
{
    return "HKEY_CURRENT_USER\\" + path;
}

}  // namespace

// The check right after a run previews what the restore changes back (and changes
// nothing itself); after the restore nothing differs, and an older report goes.
TEST_F(RunRestore, CheckPreviewsTheRestoreAndNothingRemainsAfterIt)
{
    RecordingProgress progress;
    OptimizeRunParams params;
    ASSERT_EQ(0, RunOnce(progress, params));
    SetValue(ListedKey(), "A", "changed");
    SetValue(ListedKey(), "Added", "new");

    COptimizer check;
    ASSERT_EQ(0, check.CheckBackup());
    std::vector<std::string> expected = {
        Hkcu(ListedKey()) + "\tA\t\"before-a\"\t\"changed\"",
        Hkcu(ListedKey()) + "\tAdded\t(없음)\t\"new\"",
        std::string(SvcAuto) + "\t시작 유형\t2\t4",
        std::string(SvcDemand) + "\t시작 유형\t3\t2",
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, Lines(check.RestoreDifferences()));
    EXPECT_EQ("changed", Value(ListedKey(), "A")) << "the check changes nothing";
    EXPECT_EQ(4, GetServiceStartType(SvcAuto));
    EXPECT_TRUE(boxes.empty());

    WriteWholeFile(RestoreCheckReportPath(), "a report of an earlier restore");
    std::vector<RestoreDifference> remaining = {{"not", "cleared", "", ""}};
    int stop = 0;
    ASSERT_TRUE(PerformRestore(nullptr, stop, nullptr, &remaining));
    EXPECT_TRUE(remaining.empty()) << Lines(remaining).front();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("시스템 복구가 완료되었습니다. 시스템을 다시 시작하시면 적용됩니다.", boxes[0].text);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(RestoreCheckReportPath().c_str()));
    COptimizer after;
    ASSERT_EQ(0, after.CheckBackup());
    EXPECT_TRUE(after.RestoreDifferences().empty());
}

// What the restore cannot put back stays and is said: a sub-key planted below a listed
// key (the key with a sub-key is not deleted, so the sub-key stays), a service that is
// gone, and a key of the backup that regedit cannot import (a name over 255 characters).
TEST_F(RunRestore, WhatTheRestoreCouldNotPutBackIsReported)
{
    RecordingProgress progress;
    OptimizeRunParams params;
    ASSERT_EQ(0, RunOnce(progress, params));
    std::string regName = Query("VellmarOpti.xdb", "select RegBackupFileName from OptimizeRunInfo;").at(0);
    std::string sealed = Path("SystemBackup\\" + regName);
    std::string plain = Path("reg.plain");
    ASSERT_TRUE(Unseal(sealed.c_str(), plain.c_str()));
    const std::string tooLong = ListedKey() + "\\" + std::string(300, 'k');
    WriteWholeFile(plain, ReadWholeFile(plain) + "\r\n[" + Hkcu(tooLong) + "]\r\n\"V\" = \"x\"\r\n");
    ASSERT_TRUE(Seal(plain.c_str(), sealed.c_str()));
    SetValue(ListedKey() + "\\Planted", "P", "planted");
    SetValue(ListedKey(), "A", "changed");
    DeleteTestService(SvcDemand);

    std::vector<RestoreDifference> remaining;
    int stop = 0;
    ASSERT_TRUE(PerformRestore(nullptr, stop, nullptr, &remaining));
    std::vector<std::string> expected = {
        Hkcu(ListedKey()) + "\\Planted\t\t(없음)\t(키)",
        Hkcu(tooLong) + "\t\t(키)\t(없음)",
        std::string(SvcDemand) + "\t시작 유형\t3\t(없음)",
    };
    std::sort(expected.begin(), expected.end());
    // The import itself is said to have failed: regedit could not take the long key.
    std::vector<std::string> restored = expected;
    restored.push_back(regName + "\t\t(가져오기 완료)\t가져오지 못한 항목 1개");
    std::sort(restored.begin(), restored.end());
    EXPECT_EQ(restored, Lines(remaining));
    EXPECT_EQ("before-a", Value(ListedKey(), "A")) << "what could be put back was";
    EXPECT_EQ(2, GetServiceStartType(SvcAuto));

    ASSERT_EQ(1u, boxes.size());
    std::string report = RestoreCheckReportPath();
    EXPECT_EQ(RestoreCheckBoxText(remaining, report), boxes[0].text);
    EXPECT_NE(std::string::npos, boxes[0].text.find("백업과 다른 항목이 4개"));
    EXPECT_NE(std::string::npos, boxes[0].text.find("SystemBackup\\RestoreCheck.txt"));
    EXPECT_EQ(RestoreCheckReport(remaining), ReadWholeFile(report));

    // The same is what the check finds now, without a restore.
    COptimizer check;
    ASSERT_EQ(0, check.CheckBackup());
    EXPECT_EQ(expected, Lines(check.RestoreDifferences()));
}

// A backup that starts as an export but does not read as one is no clean state: the
// check says it could not read it, with the line, instead of comparing nothing.
TEST_F(RunRestore, CheckOfAnUnreadableBackupSaysSo)
{
    RecordingProgress progress;
    OptimizeRunParams params;
    ASSERT_EQ(0, RunOnce(progress, params));
    std::string regName = Query("VellmarOpti.xdb", "select RegBackupFileName from OptimizeRunInfo;").at(0);
    WriteWholeFile(Path("bad.reg"), "REGEDIT4\r\n\"A\" = \"x\"\r\n");
    ASSERT_TRUE(Seal(Path("bad.reg").c_str(), Path("SystemBackup\\" + regName).c_str()));
    COptimizer check;
    ASSERT_EQ(0, check.CheckBackup());
    ASSERT_FALSE(check.RestoreDifferences().empty());
    EXPECT_EQ(regName + "\t\t(읽을 수 없는 백업)\tline 2: a value line before the first section",
              DifferenceLine(check.RestoreDifferences().back()));
    EXPECT_EQ("before-a", Value(ListedKey(), "A"));
}

namespace {

class ResultPageFile : public OptimizerSandbox
{
};

}  // namespace

// The page is written from a sound template only; a damaged one (a zero byte in it)
// writes nothing, and leaves a page of an earlier run as it was.
TEST_F(ResultPageFile, DamagedTemplateWritesNoPage)
{
    struct Case
    {
        std::string base;
        bool written;
    };
    const Case cases[] = {
        {"<p>%d %d</p>", true},
        {std::string("<p>%d\0%d</p>", 12), false},
        {std::string("<p>%\0d</p>", 10), false},
        {std::string("\0", 1), false},
    };
    std::string page = Path("ProgressPage\\05.htm");
    for (const Case& c : cases)
    {
        DeleteFileA(page.c_str());
        WriteWholeFile(Path("ProgressPage\\result_base.htm"), c.base);
        COptimizer optimizer;
        optimizer.WriteResultPage();
        EXPECT_EQ(c.written, GetFileAttributesA(page.c_str()) != INVALID_FILE_ATTRIBUTES) << c.base.size();
        if (c.written)
        {
            EXPECT_EQ("<p>100 100</p>", ReadWholeFile(page));
        }
    }
    WriteWholeFile(page, "earlier run");
    WriteWholeFile(Path("ProgressPage\\result_base.htm"), std::string("%d\0", 3));
    COptimizer optimizer;
    optimizer.WriteResultPage();
    EXPECT_EQ("earlier run", ReadWholeFile(page));
    EXPECT_TRUE(boxes.empty());
}
