// The scan dialog on a sandbox installation whose only signature file holds test
// signatures: three items whose traces (keys of the test's own, files in a folder of
// its own) a test plants, and many items that match nothing, so a scan takes long
// enough to be stopped or cancelled on the way.
#include "tests/gui/MainWindowDriver.h"
#include "tests/gui/RealInput.h"
#include "tests/gui/RemoteListView.h"
#include "tests/kit/SandboxInstallation.h"
#include "tests/gui/ScanDialogHost.h"

#include "platform/ProgramDir.h"
#include "platform/ShellFolders.h"
#include "res/MainDlgIds.h"
#include "res/PageIds.h"
#include "res/PopupIds.h"
#include "scanner/MalwareScanner.h"
#include "scanner/SealedDatabase.h"
#include "store/DbConnection.h"
#include "store/SealedContainer.h"
#include "tests/kit/ScratchKey.h"
#include "tests/kit/SignatureDbBuilder.h"
#include "tests/kit/RegText.h"
#include "tests/kit/WaitUntil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace {

const char Title[] = "악성코드 검색 및 치료";
const char Caption[] = "ZELKO";
const char ScanSummary3[] = "컴퓨터에 치명적인 [3]개의 SPYWARE,ADWARE,바이러스가 검사 되었습니다.";
const char ScanSummary0[] = "컴퓨터에 치명적인 [0]개의 SPYWARE,ADWARE,바이러스가 검사 되었습니다.";
const char CureSummary3[] = "컴퓨터에 치명적인 [3]개의 SPYWARE,ADWARE,바이러스가 치료 되었습니다.";
const char CureWarningStart[] = "검출된 악성코드를 치료하기 전에";
const char FirstScan[] = "먼저 검사를 해야 합니다.";
const char NothingFound[] = "발견된 애드웨어가 없습니다.";
const char NoneSelected[] = "선택된 애드웨어가 없습니다.";
const char BusyClose[] = "검사나 치료중에는 종료할수 없습니다.";
const char StillFinishing[] = "검사를 마무리하는 중입니다. 잠시후에 다시 시도해 주십시오.";

const char TraceKey[] = "Software\\KWZTest\\GuiScan";
const char TraceFolder[] = "KwzGuiScan";  // below the system drive
const int FillerItems = 6000;

struct Planted
{
    int inputNo;
    const char* name;
    const char* type;
    const char* grade;
    const char* key;   // below TraceKey, or null
    const char* file;  // in TraceFolder, or null
};
const Planted Traces[] = {
    {1, "Test.KeyOnly", "애드웨어", "상", "Item1", nullptr},
    {2, "Test.FileOnly", "스파이웨어", "중", nullptr, "trace2.dat"},
    {3, "Test.KeyAndFile", "애드웨어", "하", "Item3", "trace3.dat"},
};

std::string SystemDrive()
{
    char buffer[MAX_PATH] = {};
    ExpandEnvironmentStringsA("%SystemDrive%", buffer, sizeof(buffer));
    return buffer;
}

std::string TracePath(const char* file)
{
    return SystemDrive() + "\\" + TraceFolder + "\\" + file;
}

// The planted items, then items whose keys never exist; sealed into db\vellmar01.xdb.
bool MakeSignatures(const std::string& plain, const std::string& container)
{
    SignatureDbBuilder signatures(plain);
    for (const Planted& t : Traces)
    {
        signatures.Item(t.inputNo, t.type, t.name, t.grade);
        if (t.key)
            signatures.Pattern(t.inputNo, "HKEY_CURRENT_USER", std::string(TraceKey) + "\\" + t.key, 1, nullptr,
                               nullptr);
        if (t.file)
            signatures.File(t.inputNo, 1, "0", TraceFolder, t.file);
    }
    for (int i = 0; i < FillerItems; ++i)
    {
        int id = 100 + i;
        signatures.Item(id, "애드웨어", ("Test.Absent" + std::to_string(i)).c_str(), "하");
        signatures.Pattern(id, "HKEY_CURRENT_USER", std::string(TraceKey) + "\\Absent" + std::to_string(i), 1, nullptr,
                           nullptr);
    }
    return signatures.Seal(container);
}

// Ids in healed_history of the installation's "conf.xdb".
std::set<int> HealedIds()
{
    std::set<int> ids;
    CSealedDatabase conf(std::string(ProgramDir) + "\\db\\conf.xdb");
    for (CDbQuery row = conf.Connection().ExecuteQuery("SELECT id FROM healed_history;"); !row.IsEof(); row.NextRow())
        ids.insert(row.FieldInt(0));
    std::string copy = conf.TempPath();
    conf.Connection().Close();
    DeleteFileA(copy.c_str());
    return ids;
}

int WorkingCopies()
{
    int count = 0;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(InternetCacheFolder(), ignored))
        if (entry.path().extension() == ".gdb")
            ++count;
    return count;
}

class ScanDialog : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        SandboxOptions options;
        options.program = false;
        options.shippedSignatures = false;
        s_dir = MakeSandboxInstallation("gui-scan-install", options);
        ASSERT_TRUE(SetProgramDir(s_dir.c_str()));
        std::string plain = (fs::path(s_dir) / "signatures.db").string();
        ASSERT_TRUE(MakeSignatures(plain, (fs::path(s_dir) / "db" / "vellmar01.xdb").string()));
        fs::copy_file(fs::path(s_dir) / "db" / "conf.xdb", fs::path(s_dir) / "conf.saved");
    }
    static void TearDownTestSuite()
    {
        std::error_code ignored;
        fs::remove_all(s_dir, ignored);
        fs::remove_all(SystemDrive() + "\\" + TraceFolder, ignored);
    }

    void SetUp() override
    {
        // Each test starts from the shipped history: a cure keeps its items out of
        // the scans of the next 14 days.
        ASSERT_TRUE(CopyFileA((fs::path(s_dir) / "conf.saved").string().c_str(),
                              (fs::path(s_dir) / "db" / "conf.xdb").string().c_str(), FALSE));
        std::error_code ignored;
        fs::remove_all(SystemDrive() + "\\" + TraceFolder, ignored);
        m_copiesBefore = WorkingCopies();
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(SystemDrive() + "\\" + TraceFolder, ignored);
    }

    void Plant()
    {
        fs::create_directories(SystemDrive() + "\\" + TraceFolder);
        for (const Planted& t : Traces)
        {
            if (t.key)
            {
                HKEY key = nullptr;
                ASSERT_EQ(RegCreateKeyExA(m_key.Handle(), t.key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                          ERROR_SUCCESS);
                RegCloseKey(key);
            }
            if (t.file)
                std::ofstream(TracePath(t.file)) << "planted by the scan dialog test\n";
        }
    }

    // Waits for a box of the dialog's caption whose text starts with text.
    static HWND WaitForBoxText(const std::string& text, DWORD timeoutMs = 20000)
    {
        HWND found = nullptr;
        PollUntil(
            [&] {
                HWND box = MainWindowDriver::WaitForBox(Caption, 0);
                if (box && MainWindowDriver::BoxText(box).rfind(text, 0) == 0)
                    found = box;
                return found != nullptr;
            },
            std::chrono::milliseconds(timeoutMs));
        return found;
    }
    // What a box of the dialog's caption says, if one is up: for failure messages.
    static std::string BoxUp()
    {
        HWND box = MainWindowDriver::WaitForBox(Caption, 0);
        return box ? "box up: " + MainWindowDriver::BoxText(box) : "no box up";
    }
    // The engine is idle once its worker has ended or a refused start has been undone:
    // the dialog's command that led there has returned, so the next one is taken fresh.
    static bool WaitEngineIdle()
    {
        return PollUntil(
            [] {
                CMalwareScanner* engine = CMalwareScanner::Current();
                return engine && engine->GetState() == CMalwareScanner::Idle;
            },
            std::chrono::milliseconds(20000));
    }
    // Answers the cure warning with Cancel and waits for the cure to be undone.
    static void AnswerCancel(HWND box)
    {
        PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
        PollUntil([&] { return !IsWindow(box); }, std::chrono::milliseconds(5000));
        EXPECT_TRUE(WaitEngineIdle());
    }

    // Opens the dialog and waits for the summary of a scan over the planted traces.
    void ScanToSummary(ScanDialogHost& host, const char* summary, const char* shot = nullptr)
    {
        ASSERT_TRUE(host.Open());
        HWND box = WaitForBoxText(summary, 60000);
        ASSERT_NE(box, nullptr) << "no scan summary";
        if (shot)
            host.Screenshot(shot);
        MainWindowDriver::Answer(box);
        EXPECT_TRUE(WaitEngineIdle()) << "the scan worker did not end";
    }

    // The rows show the planted items in signature order, all checked.
    void ExpectPlantedRows(const ScanDialogHost& host)
    {
        ASSERT_EQ(host.Rows(), 3);
        for (int row = 0; row < 3; ++row)
        {
            EXPECT_EQ(host.Cell(row, 0), "");
            EXPECT_EQ(host.Cell(row, 1), Traces[row].name);
            EXPECT_EQ(host.Cell(row, 2), Traces[row].type);
            EXPECT_EQ(host.Cell(row, 3), Traces[row].grade);
            EXPECT_TRUE(host.Checked(row)) << row;
        }
    }

    // The cure command answers with this box owned by the dialog, which then closes.
    void ExpectCureRefused(ScanDialogHost& host, const char* text, const char* shot)
    {
        host.Press(IDC_SCAN_CURE);
        HWND box = WaitForBoxText(text, 5000);
        ASSERT_NE(box, nullptr) << text;
        EXPECT_EQ(GetWindow(box, GW_OWNER), host.Dialog());
        host.Screenshot(shot);
        MainWindowDriver::Answer(box);
        host.Press(IDC_POPUP_CLOSE);
        ExpectEndsWithCopiesGone(host);
    }

    void ExpectEndsWithCopiesGone(ScanDialogHost& host)
    {
        ASSERT_TRUE(host.WaitClosed(30000)) << "the dialog did not end";
        EXPECT_EQ(WorkingCopies(), m_copiesBefore) << "working copies left in the Internet cache";
    }

    static std::string s_dir;
    ScratchKey m_key{HKEY_CURRENT_USER, TraceKey};
    int m_copiesBefore = 0;
};
std::string ScanDialog::s_dir;

}  // namespace

TEST_F(ScanDialog, ScanListsPlantedTracesChecked)
{
    Plant();
    // The dialog empties the failure log each time it opens.
    fs::path failLog = fs::path(s_dir) / "temp" / "fail.log";
    std::ofstream(failLog) << "left by an earlier scan\n";
    ScanDialogHost host;
    ASSERT_TRUE(host.Open());
    RECT outer{};
    ASSERT_TRUE(GetWindowRect(host.Dialog(), &outer));
    EXPECT_EQ(outer.right - outer.left, 600) << "the skin's width";
    EXPECT_EQ(outer.bottom - outer.top, 489) << "the skin's height";
    char title[64] = {};
    GetWindowTextA(host.Dialog(), title, sizeof(title));
    EXPECT_STREQ(title, Title);
    // The scan starts by itself: the labels follow the rows before the summary.
    EXPECT_TRUE(WaitUntil([&] { return host.Progress() > 0; }, std::chrono::milliseconds(10000)))
        << "the scan did not start by itself";
    host.Screenshot("scan-1-running");
    HWND box = WaitForBoxText(ScanSummary3, 60000);
    ASSERT_NE(box, nullptr) << BoxUp();
    host.Screenshot("scan-2-summary");
    MainWindowDriver::Answer(box);
    ExpectPlantedRows(host);
    EXPECT_EQ(host.Cell(0, 4), "");
    EXPECT_EQ(host.Label(IDC_SCAN_NAME), "Test.Absent" + std::to_string(FillerItems - 1));
    EXPECT_EQ(host.Label(IDC_SCAN_TYPE), "애드웨어");
    EXPECT_EQ(host.Progress(), 100);
    EXPECT_TRUE(fs::exists(failLog));
    std::error_code sizeError;
    EXPECT_EQ(fs::file_size(failLog, sizeError), 0u) << "fail.log was not emptied";
    host.Screenshot("scan-3-listed");
    // Idle again: the close button ends it.
    host.Press(IDC_POPUP_CLOSE);
    ExpectEndsWithCopiesGone(host);
    EXPECT_EQ(host.Result(), 0);
}

TEST_F(ScanDialog, StopKeepsRowsAndShowsNoSummary)
{
    Plant();
    ScanDialogHost host;
    ASSERT_TRUE(host.Open());
    ASSERT_TRUE(WaitUntil([&] { return host.Rows() == 3 && host.Progress() > 0; }, std::chrono::milliseconds(20000)));
    host.Press(IDC_SCAN_STOP);
    Sleep(500);
    int stoppedAt = host.Progress();
    EXPECT_LT(stoppedAt, 100);
    EXPECT_EQ(MainWindowDriver::WaitForBox(Caption, 3000), nullptr) << "a summary after Stop";
    EXPECT_EQ(host.Progress(), stoppedAt) << "rows were still reported after Stop";
    ExpectPlantedRows(host);
    host.Screenshot("scan-4-stopped");
    // The stopped scan's items can be cured.
    host.Press(IDC_SCAN_CURE);
    HWND warning = WaitForBoxText(CureWarningStart);
    ASSERT_NE(warning, nullptr) << BoxUp();
    AnswerCancel(warning);
    host.Press(IDC_POPUP_CLOSE);
    ExpectEndsWithCopiesGone(host);
}

// Stop falls between the worker queueing a row and the window showing it: that row is
// not shown, and its record must not stay queued, or the cure's messages would each
// take the record before their own and mark the wrong rows.
TEST_F(ScanDialog, StopBetweenQueueAndDisplayThenCureMarksEveryRow)
{
    Plant();
    ScanDialogHost host;
    ASSERT_TRUE(host.OpenStoppingAtRow(4));  // the first row after the planted ones
    ASSERT_TRUE(WaitUntil([&] { return host.Rows() == 3; }, std::chrono::milliseconds(20000)));
    Sleep(1000);
    EXPECT_EQ(MainWindowDriver::WaitForBox(Caption, 0), nullptr) << "a summary after Stop";
    ExpectPlantedRows(host);
    host.Press(IDC_SCAN_CURE);
    HWND warning = WaitForBoxText(CureWarningStart);
    ASSERT_NE(warning, nullptr) << BoxUp();
    MainWindowDriver::Answer(warning);
    HWND summary = WaitForBoxText(CureSummary3);
    ASSERT_NE(summary, nullptr) << BoxUp();
    MainWindowDriver::Answer(summary);
    ASSERT_TRUE(WaitEngineIdle());
    Sleep(1000);  // the cure's posted messages
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(host.Cell(row, 4), "성공") << row;
    host.Press(IDC_POPUP_CLOSE);
    ExpectEndsWithCopiesGone(host);
}

TEST_F(ScanDialog, CureWithWarningAnsweredOk)
{
    Plant();
    ScanDialogHost host;
    ScanToSummary(host, ScanSummary3);
    ExpectPlantedRows(host);
    host.Press(IDC_SCAN_CURE);
    HWND warning = WaitForBoxText(CureWarningStart);
    ASSERT_NE(warning, nullptr) << BoxUp();
    host.Screenshot("scan-5-cure-warning");
    MainWindowDriver::Answer(warning);
    HWND summary = WaitForBoxText(CureSummary3);
    ASSERT_NE(summary, nullptr) << BoxUp();
    // Close is refused while the cure's summary is up: the cure has not ended yet.
    host.Press(IDC_POPUP_CLOSE);
    HWND refused = WaitForBoxText(BusyClose, 5000);
    ASSERT_NE(refused, nullptr) << "close during the cure";
    MainWindowDriver::Answer(refused);
    MainWindowDriver::Answer(summary);
    ASSERT_TRUE(WaitEngineIdle());
    ASSERT_TRUE(WaitUntil([&] { return host.Cell(2, 4) == "성공"; }, std::chrono::milliseconds(5000)));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(host.Cell(row, 4), "성공") << row;
    host.Screenshot("scan-6-cured");
    for (const Planted& t : Traces)
    {
        if (t.key)
        {
            EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, std::string(TraceKey) + "\\" + t.key)) << t.name;
        }
        if (t.file)
        {
            EXPECT_FALSE(fs::exists(TracePath(t.file))) << t.name;
        }
    }
    host.Press(IDC_POPUP_CLOSE);
    ExpectEndsWithCopiesGone(host);
    std::set<int> healed = HealedIds();
    for (const Planted& t : Traces)
        EXPECT_EQ(healed.count(t.inputNo), 1u) << t.name;
}

TEST_F(ScanDialog, CureWarningCancelledLeavesDialogUsable)
{
    Plant();
    ScanDialogHost host;
    ScanToSummary(host, ScanSummary3);
    host.Press(IDC_SCAN_CURE);
    HWND warning = WaitForBoxText(CureWarningStart);
    ASSERT_NE(warning, nullptr) << BoxUp();
    AnswerCancel(warning);
    EXPECT_EQ(MainWindowDriver::WaitForBox(Caption, 1500), nullptr);
    for (const Planted& t : Traces)
    {
        if (t.key)
        {
            EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, std::string(TraceKey) + "\\" + t.key)) << t.name;
        }
    }
    EXPECT_EQ(host.Cell(0, 4), "");
    // Usable: the cure can be asked for again, and the close button ends the dialog.
    host.Press(IDC_SCAN_CURE);
    warning = WaitForBoxText(CureWarningStart);
    ASSERT_NE(warning, nullptr) << "no second warning; " << BoxUp();
    AnswerCancel(warning);
    host.Press(IDC_POPUP_CLOSE);
    ExpectEndsWithCopiesGone(host);
    EXPECT_EQ(host.Result(), 0);
}

// The three refusals of the cure command, each with its own box owned by the dialog.
TEST_F(ScanDialog, CureRefusals)
{
    {
        SCOPED_TRACE("before any scan result");
        Plant();
        ScanDialogHost host;
        ASSERT_TRUE(host.Open(IDC_SCAN_CURE));
        HWND box = WaitForBoxText(FirstScan, 10000);
        ASSERT_NE(box, nullptr) << BoxUp();
        EXPECT_EQ(GetWindow(box, GW_OWNER), host.Dialog());
        host.Screenshot("scan-7-refused-first-scan");
        MainWindowDriver::Answer(box);
        HWND summary = WaitForBoxText(ScanSummary3, 60000);
        ASSERT_NE(summary, nullptr) << "the scan still ran";
        MainWindowDriver::Answer(summary);
        host.Press(IDC_POPUP_CLOSE);
        ExpectEndsWithCopiesGone(host);
    }
    {
        SCOPED_TRACE("every row unchecked");
        ScanDialogHost host;
        ScanToSummary(host, ScanSummary3);
        for (int row = 0; row < host.Rows(); ++row)
            host.SetChecked(row, false);
        ExpectCureRefused(host, NoneSelected, "scan-8-refused-none-selected");
    }
    {
        SCOPED_TRACE("nothing found");
        std::error_code ignored;
        fs::remove_all(SystemDrive() + "\\" + TraceFolder, ignored);
        for (const Planted& t : Traces)
            if (t.key)
                RegDeleteKeyA(HKEY_CURRENT_USER, (std::string(TraceKey) + "\\" + t.key).c_str());
        ScanDialogHost host;
        ScanToSummary(host, ScanSummary0);
        EXPECT_EQ(host.Rows(), 0);
        ExpectCureRefused(host, NothingFound, "scan-9-refused-nothing-found");
    }
}

// While the scan's summary is up the worker still waits in its last notification:
// a cure asked for then is refused with a message, and works once the scan has ended.
TEST_F(ScanDialog, CureWhileTheScanFinishesIsRefusedAloud)
{
    Plant();
    ScanDialogHost host;
    ASSERT_TRUE(host.Open());
    HWND summary = WaitForBoxText(ScanSummary3, 60000);
    ASSERT_NE(summary, nullptr) << BoxUp();
    host.Press(IDC_SCAN_CURE);
    HWND refused = WaitForBoxText(StillFinishing, 5000);
    ASSERT_NE(refused, nullptr) << "the cure failed silently";
    host.Screenshot("scan-10-still-finishing");
    MainWindowDriver::Answer(refused);
    MainWindowDriver::Answer(summary);
    ASSERT_TRUE(WaitEngineIdle());
    host.Press(IDC_SCAN_CURE);
    HWND warning = WaitForBoxText(CureWarningStart);
    ASSERT_NE(warning, nullptr) << "no cure once the scan ended";
    AnswerCancel(warning);
    host.Press(IDC_POPUP_CLOSE);
    ExpectEndsWithCopiesGone(host);
}

TEST_F(ScanDialog, CloseRefusedDuringScan)
{
    Plant();
    ScanDialogHost host;
    ASSERT_TRUE(host.Open());
    ASSERT_TRUE(WaitUntil([&] { return host.Progress() > 0; }, std::chrono::milliseconds(20000)));
    host.Press(IDC_POPUP_CLOSE);
    HWND refused = WaitForBoxText(BusyClose, 5000);
    ASSERT_NE(refused, nullptr) << BoxUp();
    EXPECT_EQ(GetWindow(refused, GW_OWNER), host.Dialog());
    host.Screenshot("scan-11-close-refused");
    MainWindowDriver::Answer(refused);
    EXPECT_FALSE(host.Closed());
    HWND summary = WaitForBoxText(ScanSummary3, 60000);
    ASSERT_NE(summary, nullptr) << "the scan went on";
    MainWindowDriver::Answer(summary);
    host.Press(IDC_POPUP_CLOSE);
    ExpectEndsWithCopiesGone(host);
}

// Cancel during a scan: the worker stops, the dialog ends without a hang, and the
// engine's working copies are gone with it.
TEST_F(ScanDialog, CancelDuringScan)
{
    Plant();
    ScanDialogHost host;
    ASSERT_TRUE(host.Open());
    ASSERT_TRUE(WaitUntil([&] { return host.Progress() > 0; }, std::chrono::milliseconds(20000)));
    host.Press(IDC_SCAN_CANCEL);
    ExpectEndsWithCopiesGone(host);
    EXPECT_EQ(host.Result(), IDCANCEL);
    EXPECT_EQ(MainWindowDriver::WaitForBox(Caption, 500), nullptr);
}

// Enter and Esc from the keyboard while a scan or a cure runs are refused as the close
// button is: the scan goes on to its summary, the cure to its summary with every item
// in the history. Idle, Enter closes the dialog as the close button does.
TEST_F(ScanDialog, EnterAndEscapeRefusedWhileBusy)
{
    Plant();
    ScanDialogHost host;
    ASSERT_TRUE(host.Open());
    ASSERT_TRUE(WaitUntil([&] { return host.Progress() > 0; }, std::chrono::milliseconds(20000)));
    for (const char* key : {"Return", "Escape"})
    {
        SCOPED_TRACE(std::string("scanning, ") + key);
        ASSERT_TRUE(realinput::KeyTo(host.Dialog(), key));
        HWND refused = WaitForBoxText(BusyClose, 5000);
        ASSERT_NE(refused, nullptr) << BoxUp();
        EXPECT_EQ(GetWindow(refused, GW_OWNER), host.Dialog());
        if (key[0] == 'E')
            host.Screenshot("scan-14-escape-refused");
        ASSERT_TRUE(realinput::KeyTo(refused, "Return"));
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(refused); }, std::chrono::milliseconds(5000)));
        EXPECT_FALSE(host.Closed());
    }
    HWND summary = WaitForBoxText(ScanSummary3, 60000);
    ASSERT_NE(summary, nullptr) << "the scan went on; " << BoxUp();
    MainWindowDriver::Answer(summary);
    ASSERT_TRUE(WaitEngineIdle());

    host.Press(IDC_SCAN_CURE);
    HWND warning = WaitForBoxText(CureWarningStart);
    ASSERT_NE(warning, nullptr) << BoxUp();
    ASSERT_TRUE(realinput::KeyTo(warning, "Return"));
    HWND cured = WaitForBoxText(CureSummary3);
    ASSERT_NE(cured, nullptr) << BoxUp();
    // The cure worker waits in its summary: the cure has not ended yet.
    for (const char* key : {"Return", "Escape"})
    {
        SCOPED_TRACE(std::string("curing, ") + key);
        ASSERT_TRUE(realinput::KeyTo(host.Dialog(), key));
        HWND refused = WaitForBoxText(BusyClose, 5000);
        ASSERT_NE(refused, nullptr) << BoxUp();
        MainWindowDriver::Answer(refused);
        EXPECT_FALSE(host.Closed());
    }
    MainWindowDriver::Answer(cured);
    ASSERT_TRUE(WaitEngineIdle());
    ASSERT_TRUE(WaitUntil([&] { return host.Cell(2, 4) == "성공"; }, std::chrono::milliseconds(5000)));

    ASSERT_TRUE(realinput::KeyTo(host.Dialog(), "Return"));
    ExpectEndsWithCopiesGone(host);
    EXPECT_EQ(host.Result(), 0) << "Enter closes as 1014 does";
    std::set<int> healed = HealedIds();
    for (const Planted& t : Traces)
        EXPECT_EQ(healed.count(t.inputNo), 1u) << t.name;
}

// The cure warning holds the dialog under it: a click on its Cancel button does
// nothing, and OK then gives the whole cure with its summary.
TEST_F(ScanDialog, CureWarningHoldsTheDialog)
{
    Plant();
    ScanDialogHost host;
    ScanToSummary(host, ScanSummary3);
    ASSERT_TRUE(realinput::Activate(host.Dialog()));
    ASSERT_TRUE(realinput::ClickOn(GetDlgItem(host.Dialog(), IDC_SCAN_CURE)));
    HWND warning = WaitForBoxText(CureWarningStart);
    ASSERT_NE(warning, nullptr) << BoxUp();
    EXPECT_EQ(GetWindow(warning, GW_OWNER), host.Dialog());
    EXPECT_FALSE(IsWindowEnabled(host.Dialog())) << "the dialog can be pressed under the warning";
    ASSERT_TRUE(realinput::ClickOn(GetDlgItem(host.Dialog(), IDC_SCAN_CANCEL)));
    Sleep(500);
    EXPECT_FALSE(host.Closed());
    ASSERT_TRUE(IsWindow(warning)) << "the click reached the warning";
    ASSERT_TRUE(realinput::KeyTo(warning, "Return"));
    HWND cured = WaitForBoxText(CureSummary3);
    ASSERT_NE(cured, nullptr) << "no whole cure; " << BoxUp();
    MainWindowDriver::Answer(cured);
    ASSERT_TRUE(WaitEngineIdle());
    ASSERT_TRUE(WaitUntil([&] { return host.Cell(2, 4) == "성공"; }, std::chrono::milliseconds(5000)));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(host.Cell(row, 4), "성공") << row;
    EXPECT_FALSE(host.Closed());
    host.Press(IDC_POPUP_CLOSE);
    ExpectEndsWithCopiesGone(host);
    std::set<int> healed = HealedIds();
    for (const Planted& t : Traces)
        EXPECT_EQ(healed.count(t.inputNo), 1u) << t.name;
}

// Cancel while the cure's summary is up (the cure worker shows it and has not ended):
// the dialog waits for the worker, which ends once its box is answered, and the
// history holds the cured items.
TEST_F(ScanDialog, CancelDuringCureWaitsForTheWorker)
{
    Plant();
    ScanDialogHost host;
    ScanToSummary(host, ScanSummary3);
    host.Press(IDC_SCAN_CURE);
    HWND warning = WaitForBoxText(CureWarningStart);
    ASSERT_NE(warning, nullptr) << BoxUp();
    MainWindowDriver::Answer(warning);
    HWND summary = WaitForBoxText(CureSummary3);
    ASSERT_NE(summary, nullptr) << BoxUp();
    host.Press(IDC_SCAN_CANCEL);
    Sleep(1000);
    EXPECT_FALSE(host.Closed()) << "ended before its cure worker";
    MainWindowDriver::Answer(summary);
    ExpectEndsWithCopiesGone(host);
    EXPECT_EQ(host.Result(), IDCANCEL);
    std::set<int> healed = HealedIds();
    for (const Planted& t : Traces)
        EXPECT_EQ(healed.count(t.inputNo), 1u) << t.name;
}

// Cancel or Close while the scan's summary is up: the worker waits on the window
// thread, so the dialog may not wait for it there; it ends once the box is answered.
TEST_F(ScanDialog, CancelOrCloseWhileSummaryShows)
{
    const struct
    {
        int button;
        INT_PTR result;
    } cases[] = {{IDC_SCAN_CANCEL, IDCANCEL}, {IDC_POPUP_CLOSE, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.button);
        Plant();
        ScanDialogHost host;
        ASSERT_TRUE(host.Open());
        HWND summary = WaitForBoxText(ScanSummary3, 60000);
        ASSERT_NE(summary, nullptr) << BoxUp();
        host.Press(c.button);
        Sleep(500);
        EXPECT_FALSE(host.Closed()) << "ended under its own box";
        MainWindowDriver::Answer(summary);
        ExpectEndsWithCopiesGone(host);
        EXPECT_EQ(host.Result(), c.result);
    }
}

// The program itself: the malware page's scan button opens the dialog modally over the
// main window, which stays disabled until the dialog has gone; its scan finds the
// planted traces and its cure removes them.
TEST_F(ScanDialog, FromTheMalwarePageModalOverTheMainWindow)
{
    Plant();
    fs::path exe = AddProgram(s_dir);
    std::error_code ignored;
    MainWindowDriver driver;
    ASSERT_TRUE(driver.Start(s_dir, ""));
    ASSERT_TRUE(driver.WaitForWindow());
    // Moved first, by its background: the dialog follows the window, not the screen.
    RECT window;
    GetWindowRect(driver.Window(), &window);
    POINT grab = {window.left + 30, window.bottom - 15};
    ASSERT_TRUE(realinput::Drag(grab, {grab.x + 120, grab.y + 80}));
    RECT moved = window;
    PollUntil(
        [&] {
            GetWindowRect(driver.Window(), &moved);
            return moved.left != window.left;
        },
        std::chrono::milliseconds(5000));
    ASSERT_TRUE(realinput::Activate(driver.Window()));
    ASSERT_TRUE(realinput::ClickOn(GetDlgItem(driver.Page(1), IDC_MALWARE_SCAN)));
    HWND dialog = MainWindowDriver::WaitForDialog(Title, 20000);
    ASSERT_NE(dialog, nullptr) << "no scan dialog from 1006";
    // The dialog exists (hidden) a moment before its owner is disabled.
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowEnabled(driver.Window()); }, std::chrono::milliseconds(5000)))
        << "the main window is usable under the dialog";
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), driver.Window());
    RECT placed;
    GetWindowRect(dialog, &placed);
    EXPECT_NEAR((placed.left + placed.right) / 2, (moved.left + moved.right) / 2, 1) << "not centred over its owner";
    EXPECT_NEAR((placed.top + placed.bottom) / 2, (moved.top + moved.bottom) / 2, 1) << "not centred over its owner";
    HWND summary = WaitForBoxText(ScanSummary3, 60000);
    ASSERT_NE(summary, nullptr) << BoxUp();
    ScreenshotOfWindow(dialog, "scan-12-from-the-page");
    MainWindowDriver::Answer(summary);

    RemoteListView list(GetDlgItem(dialog, IDC_SCAN_LIST));
    ASSERT_TRUE(list.Valid());
    ASSERT_EQ(list.RowCount(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(list.Cell(row, 1), Traces[row].name) << row;

    // The scan worker ends after the summary; a cure refused meanwhile is pressed again.
    HWND warning = nullptr;
    for (int attempt = 0; attempt < 10 && !warning; ++attempt)
    {
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_SCAN_CURE, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_SCAN_CURE)));
        warning = WaitForBoxText(CureWarningStart, 3000);
        if (HWND refused = warning ? nullptr : WaitForBoxText(StillFinishing, 0))
            MainWindowDriver::Answer(refused);
    }
    ASSERT_NE(warning, nullptr) << BoxUp();
    MainWindowDriver::Answer(warning);
    HWND cured = WaitForBoxText(CureSummary3);
    ASSERT_NE(cured, nullptr) << BoxUp();
    MainWindowDriver::Answer(cured);
    EXPECT_TRUE(WaitUntil([&] { return list.Cell(2, 4) == "성공"; }, std::chrono::milliseconds(10000)));
    for (const Planted& t : Traces)
    {
        if (t.key)
        {
            EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, std::string(TraceKey) + "\\" + t.key)) << t.name;
        }
        if (t.file)
        {
            EXPECT_FALSE(fs::exists(TracePath(t.file))) << t.name;
        }
    }
    ScreenshotOfWindow(dialog, "scan-13-cured-from-the-page");

    // Closed once the cure has ended; the main window is usable again.
    HWND refused = nullptr;
    for (int attempt = 0; attempt < 10 && IsWindow(dialog); ++attempt)
    {
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_POPUP_CLOSE, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_POPUP_CLOSE)));
        PollUntil([&] { return !IsWindow(dialog) || (refused = WaitForBoxText(BusyClose, 0)) != nullptr; },
                  std::chrono::milliseconds(3000));
        if (refused)
            MainWindowDriver::Answer(refused);
        refused = nullptr;
    }
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(driver.Window()) != FALSE; }, std::chrono::milliseconds(5000)));
    EXPECT_TRUE(driver.Close());
    fs::remove(exe, ignored);
}
