// The scan and cure workers end to end: notifications, the 14-day history, the
// cure warning, "conf.xdb" replacement, and the engine outliving its worker.
#include "scanner/MalwareScanner.h"
#include "store/FileBytes.h"

#include "tests/scanner/ScannerTestKit.h"

#include <mutex>
#include <string>
#include <vector>

using namespace scannertest;

namespace {

// Expected text of the first box StartCure shows; the cure tests check that it is an OK/Cancel
// information box.
const char CureWarning[] = "검출된 악성코드를 치료하기 전에 모든 프로그램을 종료 합니다.\r\n"
                           "작업을 진행하기 전에 실행중인 모든 작업을  마무리 해 주세요.\r\n";
const char WorkerFailed[] = "오류가 발생 하였습니다. 재 시도해 주십시오.";

// One call of the scan callback. closing is set when name, type and grade all arrive null, which
// marks the final call.
struct Report
{
    bool closing;
    std::string name, type, grade;
    int percent;
    bool found;
};

// Builds a local date at 10:00; tm_isdst -1 leaves daylight saving for mktime to work out.
struct tm Day(int year, int month, int day)
{
    struct tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 10;
    t.tm_isdst = -1;
    return t;
}

class Workers : public ScannerSandbox
{
protected:
    // Every test runs with the clock fixed at 2026-12-15, so the 14-day cut-off is 20261201. SetUp
    // also creates three traces for the workers rows: a key tree, a Run value and a file in the
    // home test folder.
    void SetUp() override
    {
        ScannerSandbox::SetUp();
        SetTestClock([]() { return Day(2026, 12, 15); }, nullptr);
        SetText("Work\\One\\Child", "v", "1");
        SetText("Work\\Two", "Run", "C:\\evil.exe");
        WriteWholeFile(HomeTestFolder() + "\\three.dll", "malware");
    }

    std::unique_ptr<CMalwareScanner> MakeEngine() { return std::make_unique<CMalwareScanner>(); }

    ScanNotify Recorder(int stopAfter = -1)
    {
        // The callback runs on the worker thread, so each report is stored under the lock.
        return [this, stopAfter](const char* name, const char* type, const char* grade, int percent, bool found) {
            std::lock_guard<std::mutex> hold(reportLock);
            Report r{name == nullptr && type == nullptr && grade == nullptr,
                     name ? name : "",
                     type ? type : "",
                     grade ? grade : "",
                     percent,
                     found};
            reports.push_back(r);
            // Returning 1 asks the worker to stop. Recorder(1) stops after the first report, and
            // the default -1 never stops.
            return stopAfter >= 0 && static_cast<int>(reports.size()) >= stopAfter ? 1 : 0;
        };
    }

    CureNotify CureRecorder()
    {
        return [this](int index, int result) {
            std::lock_guard<std::mutex> hold(reportLock);
            cures.push_back({index, result});
        };
    }

    std::shared_ptr<CFoundItemList> ScanAndWait(CMalwareScanner& engine)
    {
        std::shared_ptr<CFoundItemList> list;
        // StartScan fills list with the list the worker appends to, and waiting returns only once
        // the worker has ended.
        EXPECT_TRUE(engine.StartScan(Recorder(), list));
        engine.WaitForWorker();
        EXPECT_EQ(CMalwareScanner::Idle, engine.GetState());
        return list;
    }

    static std::vector<int> Ids(const CFoundItemList& list)
    {
        std::vector<int> ids;
        for (const FoundItem& item : list.Snapshot())
            ids.push_back(item.inputNo);
        return ids;
    }

    // Raw bytes of conf.xdb, compared before and after a cure to tell whether the file was
    // replaced.
    std::vector<unsigned char> ConfBytes()
    {
        std::vector<unsigned char> bytes;
        ReadFileBytes(ConfPath().c_str(), bytes);
        return bytes;
    }

    std::mutex reportLock;
    std::vector<Report> reports;
    std::vector<std::pair<int, int>> cures;
};

TEST_F(Workers, ScanReportsEveryRowAndCollectsTheFoundItems)
{
    InstallSignature("workers", 1);
    auto engine = MakeEngine();
    auto list = ScanAndWait(*engine);
    ASSERT_TRUE(list);
    EXPECT_EQ((std::vector<int>{51, 52, 53}), Ids(*list));
    // Four rows give four reports whose percent is rows done over 4 (25, 50, 75, 100), then one
    // closing call.
    ASSERT_EQ(5u, reports.size());
    struct Expected
    {
        const char* name;
        const char* type;
        const char* grade;
        int percent;
        bool found;
    } expected[] = {
        {"Work.Key", "애드웨어", "상", 25, true},
        {"Work.Value", "Spyware", "Mid", 50, true},
        {"Work.File", "Spyware", "Mid", 75, true},
        {"Work.Absent", "Spyware", "Low", 100, false},
    };
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FALSE(reports[i].closing);
        EXPECT_EQ(expected[i].name, reports[i].name);
        EXPECT_EQ(expected[i].type, reports[i].type);
        EXPECT_EQ(expected[i].grade, reports[i].grade);
        EXPECT_EQ(expected[i].percent, reports[i].percent);
        EXPECT_EQ(expected[i].found, reports[i].found);
    }
    EXPECT_TRUE(reports[4].closing);
    EXPECT_EQ(0, reports[4].percent);
    EXPECT_TRUE(reports[4].found);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(KeyExists("Work\\One")) << "a scan changes nothing";
}

TEST_F(Workers, ItemsCuredInTheLastFourteenDaysAreSkipped)
{
    InstallSignature("workers", 1);
    // Yesterday and the cut-off day itself are recent; the day before the cut-off is not.
    MakeConf({"53, 0, '20261214'", "54, -1, '20261201'", "51, 0, '20261130'"});
    auto engine = MakeEngine();
    auto list = ScanAndWait(*engine);
    EXPECT_EQ((std::vector<int>{51, 52}), Ids(*list)) << "item 53 is present but was cured yesterday";
    // Only Work.Key and Work.Value are reported; skipped rows make no call.
    ASSERT_EQ(3u, reports.size());
    EXPECT_EQ("Work.Key", reports[0].name);
    EXPECT_EQ("Work.Value", reports[1].name);
    EXPECT_EQ(50, reports[1].percent) << "skipped rows still count in the total";
    EXPECT_TRUE(reports[2].closing);
}

TEST_F(Workers, ACallbackStopsTheScanAndTheEngineGoesIdleOnce)
{
    InstallSignature("workers", 1);
    auto engine = MakeEngine();
    std::shared_ptr<CFoundItemList> list;
    // Until the worker has ended, the engine stays busy: no cure can start in between.
    std::vector<bool> cureRefused;
    // Recorder(1) answers stop on its first call. The wrapper also tries BeginCure on every call,
    // and both attempts fail because the state stays busy until the worker ends.
    ScanNotify record = Recorder(1);
    ASSERT_TRUE(engine->StartScan(
        [&](const char* name, const char* type, const char* grade, int percent, bool found) {
            cureRefused.push_back(!engine->BeginCure());
            return record(name, type, grade, percent, found);
        },
        list));
    engine->WaitForWorker();
    EXPECT_EQ((std::vector<bool>{true, true}), cureRefused) << "after the stop answer, and at the closing call";
    ASSERT_EQ(2u, reports.size());
    EXPECT_EQ("Work.Key", reports[0].name);
    EXPECT_TRUE(reports[1].closing);
    // The stop comes after the first row, so only that row's item is in the list.
    EXPECT_EQ((std::vector<int>{51}), Ids(*list));
    EXPECT_EQ(CMalwareScanner::Idle, engine->GetState());
    // A new scan starts from scratch.
    reports.clear();
    list = ScanAndWait(*engine);
    EXPECT_EQ(5u, reports.size());
}

TEST_F(Workers, WithoutSignatureFilesOnlyTheClosingCall)
{
    auto engine = MakeEngine();
    auto list = ScanAndWait(*engine);
    // With no files the only call is the closing one, and the list is still made, just empty.
    ASSERT_EQ(1u, reports.size());
    EXPECT_TRUE(reports[0].closing);
    EXPECT_EQ(0u, list->Size());
}

TEST_F(Workers, ABusyEngineStartsNoWorker)
{
    InstallSignature("workers", 1);
    auto engine = MakeEngine();
    ASSERT_TRUE(engine->BeginCure());
    std::shared_ptr<CFoundItemList> list = std::make_shared<CFoundItemList>();
    // A refused start sets the caller's list to null rather than leaving the old one.
    EXPECT_FALSE(engine->StartScan(Recorder(), list));
    EXPECT_EQ(nullptr, list);
    engine->SetIdle();
    auto empty = std::make_shared<CFoundItemList>();
    // An empty list is refused before any box is shown and leaves the engine idle.
    EXPECT_FALSE(engine->StartCure(empty, CureRecorder())) << "nothing to cure";
    EXPECT_EQ(CMalwareScanner::Idle, engine->GetState());
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Workers, AMissingHistoryEndsTheScanWithAMessage)
{
    InstallSignature("workers", 1);
    // Without conf.xdb the worker stops at once: only the closing call is made, and an error box
    // is shown.
    DeleteFileA(ConfPath().c_str());
    auto engine = MakeEngine();
    auto list = ScanAndWait(*engine);
    ASSERT_EQ(1u, reports.size());
    EXPECT_TRUE(reports[0].closing);
    std::vector<RecordedBox> shown = Boxes();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(WorkerFailed, shown.back().text);
}

TEST_F(Workers, CureRemovesTheSelectedItemsAndRecordsThem)
{
    InstallSignature("workers", 1);
    auto engine = MakeEngine();
    auto list = ScanAndWait(*engine);
    ASSERT_EQ(3u, list->Size());
    for (size_t i = 0; i < list->Size(); ++i)
        list->SetSelected(i, true);
    std::vector<unsigned char> before = ConfBytes();
    // The cure reports each selected index with its result, then makes a final (-1, 0) call.
    ASSERT_TRUE(engine->StartCure(list, CureRecorder()));
    engine->WaitForWorker();
    EXPECT_EQ(CMalwareScanner::Idle, engine->GetState());

    // The value-only item removed its one trace, a value: recorded as cured.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {-1, 0}}), cures);
    EXPECT_FALSE(KeyExists("Work\\One"));
    EXPECT_FALSE(ValueExists("Work\\Two", "Run"));
    EXPECT_FALSE(FileExists(HomeTestFolder() + "\\three.dll"));

    std::vector<RecordedBox> shown = Boxes();
    // Two boxes appear: the OK/Cancel warning before the cure and the summary with the count 3
    // after it.
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ(CureWarning, shown[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL), shown[0].type & MB_TYPEMASK);
    EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), shown[0].type & MB_ICONMASK);
    EXPECT_EQ("컴퓨터에 치명적인 [3]개의 SPYWARE,ADWARE,바이러스가 치료 되었습니다.", shown[1].text);

    // conf.xdb is rewritten through conf.new, which is gone afterwards. Every cured id gets a row
    // with its result and today's date, and the 8431 row stays as it was.
    EXPECT_NE(before, ConfBytes()) << "conf.xdb was replaced";
    EXPECT_FALSE(FileExists(dir.File("db\\conf.new")));
    EXPECT_EQ(
        (std::vector<std::string>{"51,0,20261215", "52,0,20261215", "53,0,20261215", "8431,-1,2005-10-04 13:50:00"}),
        History());

    // The next scan leaves the cured items out; only the absent one is tested.
    reports.clear();
    // Items 51 to 53 were cured today, so only Work.Absent is tested and nothing is found.
    auto again = ScanAndWait(*engine);
    ASSERT_EQ(2u, reports.size());
    EXPECT_EQ("Work.Absent", reports[0].name);
    EXPECT_EQ(0u, again->Size());
}

TEST_F(Workers, OnlySelectedItemsAreCuredAndAnAnswerOtherThanOkCuresNothing)
{
    InstallSignature("workers", 1);
    auto engine = MakeEngine();
    auto list = ScanAndWait(*engine);
    ASSERT_EQ(3u, list->Size());
    list->SetSelected(2, true);

    // With Cancel, StartCure returns false at once: no callback is made, the file stays, and
    // conf.xdb is byte for byte the same.
    boxes.Answer(IDCANCEL);
    std::vector<unsigned char> before = ConfBytes();
    EXPECT_FALSE(engine->StartCure(list, CureRecorder()));
    EXPECT_EQ(CMalwareScanner::Idle, engine->GetState());
    EXPECT_TRUE(cures.empty());
    EXPECT_TRUE(FileExists(HomeTestFolder() + "\\three.dll"));
    EXPECT_EQ(before, ConfBytes());

    boxes.Answer(IDOK);
    ASSERT_TRUE(engine->StartCure(list, CureRecorder()));
    engine->WaitForWorker();
    // Only index 2, the file item, is cured, so the key tree stays and the summary counts 1.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{2, 0}, {-1, 0}}), cures);
    EXPECT_TRUE(KeyExists("Work\\One"));
    EXPECT_FALSE(FileExists(HomeTestFolder() + "\\three.dll"));
    EXPECT_EQ("컴퓨터에 치명적인 [1]개의 SPYWARE,ADWARE,바이러스가 치료 되었습니다.", Boxes().back().text);
}

// The warning goes to the owner it is given; a stop asked for while it is up (the
// dialog under it cancelled) is honoured: OK then cures nothing.
TEST_F(Workers, AStopDuringTheWarningCuresNothing)
{
    InstallSignature("workers", 1);
    auto engine = MakeEngine();
    auto list = ScanAndWait(*engine);
    ASSERT_EQ(3u, list->Size());
    list->SetSelected(2, true);
    CMalwareScanner* shown = engine.get();
    // The answer function runs while the warning is up. Asking for a stop there makes StartCure
    // return false even though the answer is OK.
    boxes.AnswerWith([shown](const RecordedBox&) {
        shown->RequestStop();
        return IDOK;
    });
    HWND owner = GetDesktopWindow();
    EXPECT_FALSE(engine->StartCure(list, CureRecorder(), owner));
    EXPECT_EQ(CMalwareScanner::Idle, engine->GetState());
    EXPECT_TRUE(cures.empty());
    EXPECT_TRUE(FileExists(HomeTestFolder() + "\\three.dll"));
    ASSERT_FALSE(Boxes().empty());
    // The box was shown with the owner window passed to StartCure.
    EXPECT_EQ(owner, Boxes().back().owner);

    // The next cure starts afresh.
    boxes.Answer(IDOK);
    ASSERT_TRUE(engine->StartCure(list, CureRecorder()));
    engine->WaitForWorker();
    EXPECT_FALSE(FileExists(HomeTestFolder() + "\\three.dll"));
}

TEST_F(Workers, AnItemInTwoFilesIsCuredFourTimes)
{
    InstallSignature("workers", 1);
    InstallSignature("workers_second", 2);
    auto engine = MakeEngine();
    auto list = ScanAndWait(*engine);
    // Item 51 appears once per signature file, so the list holds it at indexes 0 and 3.
    ASSERT_EQ((std::vector<int>{51, 52, 53, 51}), Ids(*list));
    list->SetSelected(0, true);
    list->SetSelected(3, true);
    ASSERT_TRUE(engine->StartCure(list, CureRecorder()));
    engine->WaitForWorker();
    // The first pass removes the key; the three after it find nothing left.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 0}, {3, -1}, {0, -1}, {3, -1}, {-1, 0}}), cures);
    // Every attempt is counted whatever its result, so four attempts give 4.
    EXPECT_EQ("컴퓨터에 치명적인 [4]개의 SPYWARE,ADWARE,바이러스가 치료 되었습니다.", Boxes().back().text);
    std::vector<std::string> history = History();
    EXPECT_EQ((std::vector<std::string>{"51,-1,20261215", "8431,-1,2005-10-04 13:50:00"}), history)
        << "one row per id, the last result";
}

TEST_F(Workers, NothingCuredLeavesConfUntouched)
{
    InstallSignature("workers", 1);
    auto engine = MakeEngine();
    auto list = std::make_shared<CFoundItemList>();
    // Item 999 matches no row, so nothing is removed and only the final (-1, 0) call is made.
    list->Append(999);  // in no signature file
    list->SetSelected(0, true);
    std::vector<unsigned char> before = ConfBytes();
    ASSERT_TRUE(engine->StartCure(list, CureRecorder()));
    engine->WaitForWorker();
    EXPECT_EQ((std::vector<std::pair<int, int>>{{-1, 0}}), cures);
    // Nothing cured means conf.xdb is neither rewritten nor staged through conf.new.
    EXPECT_EQ(before, ConfBytes());
    EXPECT_FALSE(FileExists(dir.File("db\\conf.new")));
    EXPECT_EQ("컴퓨터에 치명적인 [0]개의 SPYWARE,ADWARE,바이러스가 치료 되었습니다.", Boxes().back().text);
}

TEST_F(Workers, TheEngineOutlivesARunningWorker)
{
    InstallSignature("workers", 1);
    int calls = 0;
    {
        auto engine = MakeEngine();
        std::shared_ptr<CFoundItemList> list;
        ASSERT_TRUE(engine->StartScan(
            [&calls](const char*, const char*, const char*, int, bool) {
                ++calls;
                Sleep(200);
                return 0;
            },
            list));
        Sleep(50);
        // Destroying the engine stops the worker and waits for it.
    }
    EXPECT_GE(calls, 1);
    // A full run makes five calls, four rows and the closing one, so fewer than five shows the
    // stop cut the run short.
    EXPECT_LT(calls, 5) << "the stop was seen before every row was tested";
}

}  // namespace
