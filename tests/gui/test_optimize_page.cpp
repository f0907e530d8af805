// The optimization page and its dialogs, driven as a user would on a sandbox
// installation: options, the progress dialog hosting a real run, the restore dialog
// hosting the real restore, and the refusals.
#include "tests/gui/CheckBox.h"
#include "tests/gui/MainWindowDriver.h"
#include "tests/gui/RealInput.h"
#include "tests/gui/RemoteListView.h"
#include "tests/kit/SandboxInstallation.h"

#include "optimizer/AdapterInfo.h"
#include "optimizer/DefaultDialup.h"
#include "optimizer/OptimizerTexts.h"
#include "optimizer/RestoreDifference.h"
#include "update/PageTexts.h"
#include "optimizer/RunAndWait.h"
#include "optimizer/ServiceRules.h"
#include "optimizer/ServiceStartType.h"
#include "platform/ProgramDir.h"
#include "res/MainDlgIds.h"
#include "res/PageIds.h"
#include "res/PopupIds.h"
#include "store/DbConnection.h"
#include "store/DbQuery.h"
#include "store/InstallSettings.h"
#include "store/SealedContainer.h"
#include "tests/kit/RegText.h"
#include "tests/kit/SavedRegValue.h"
#include "tests/kit/ScratchKey.h"
#include "tests/kit/WaitUntil.h"
#include "tests/kit/WhoisResponder.h"
#include "tests/kit/Files.h"
#include "update/AppSettings.h"
#include "update/ApplySettingsToRegistry.h"
#include "update/SettingsStore.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {
const char OptionsCaption[] = "ZELKO 시스템 최적화 옵션";
const char OptionPath[] = "Software\\ZELKO";
const char ProductOptionsPath[] = "System\\CurrentControlSet\\Control\\ProductOptions";
const char RunMruPath[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU";

std::string RegText(HKEY root, const std::string& path, const char* name)
{
    std::string text;
    return ReadRegText(root, path, name, &text) ? text : "<absent>";
}

std::string ControlText(HWND control)
{
    char text[8192] = {};
    SendMessageTimeoutA(control, WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                        nullptr);
    return text;
}

void PressIn(HWND dialog, int id)
{
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

bool WaitGone(HWND window, DWORD timeoutMs)
{
    return PollUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); },
                     std::chrono::milliseconds(timeoutMs), std::chrono::milliseconds(100));
}

// Answers a box with the button of the given id (IDYES, IDNO, IDOK).
void AnswerWith(HWND box, int id)
{
    PostMessageA(box, WM_COMMAND, id, 0);
    WaitGone(box, 5000);
}

// The size of a window in pixels.
SIZE WindowSize(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// A control of the dialog lies inside the dialog's client area.
bool Inside(HWND dialog, int id)
{
    RECT outer{}, inner{};
    HWND control = GetDlgItem(dialog, id);
    if (!control || !GetWindowRect(dialog, &outer) || !GetWindowRect(control, &inner))
        return false;
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Whether a regedit.exe runs in the prefix (the program's full-hive export or import).
bool RegeditRunning()
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    bool found = false;
    for (BOOL more = Process32First(snapshot, &entry); more && !found; more = Process32Next(snapshot, &entry))
        found = lstrcmpiA(entry.szExeFile, "regedit.exe") == 0;
    CloseHandle(snapshot);
    return found;
}

// Samples of a window's answers: a window thread that does not take a message within
// a second is frozen (the system calls it hung after five).
struct Responsiveness
{
    int samples = 0;
    int frozen = 0;
    int whileRegedit = 0;  // samples taken while regedit.exe ran
    int disabled = 0;      // samples that found the window disabled

    void Sample(HWND window)
    {
        DWORD_PTR ignored = 0;
        bool answered = SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &ignored) != 0;
        ++samples;
        frozen += !answered || IsHungAppWindow(window);
        whileRegedit += RegeditRunning();
        disabled += !IsWindowEnabled(window);
    }
};

// Waits for a box of the caption with this text, sampling window meanwhile.
HWND WaitForBoxSampling(const char* caption, const char* text, DWORD timeoutMs, HWND window, Responsiveness& seen)
{
    HWND found = nullptr;
    PollUntil(
        [&] {
            HWND box = MainWindowDriver::WaitForBox(caption, 0);
            if (box && MainWindowDriver::BoxText(box) == text)
                found = box;
            else
                seen.Sample(window);
            return found != nullptr;
        },
        std::chrono::milliseconds(timeoutMs), std::chrono::milliseconds(200));
    return found;
}

// A screenshot name, or "" (none) without a prefix.
std::string Shot(const std::string& prefix, const char* suffix)
{
    return prefix.empty() ? std::string() : prefix + suffix;
}

// Waits for the program's box with this caption, checks its text, saves a screenshot
// of window with it (unless shot is empty) and answers it; false when none came.
bool AnswerExpectedBox(const char* caption, const char* text, DWORD timeoutMs, HWND window, const std::string& shot)
{
    HWND box = MainWindowDriver::WaitForBox(caption, timeoutMs);
    EXPECT_NE(box, nullptr) << "no box \"" << text << "\"";
    if (!box)
        return false;
    EXPECT_EQ(text, MainWindowDriver::BoxText(box));
    if (!shot.empty())
        ScreenshotOfWindow(window, shot);
    MainWindowDriver::Answer(box);
    return true;
}

class OptimizePage : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = MakeSandboxInstallation("gui-optimize-install");
        SetProgramDir(s_dir.c_str());
    }
    static void TearDownTestSuite()
    {
        std::error_code ignored;
        fs::remove_all(s_dir, ignored);
    }

    void Open(MainWindowDriver& driver)
    {
        ASSERT_TRUE(driver.Start(s_dir, "2"));
        ASSERT_TRUE(driver.WaitForWindow());
        ASSERT_TRUE(driver.WaitForView({2}, {IDC_MAIN_TAB_OPTIMIZE}));
    }

    // Presses 1013 and waits for the options dialog.
    HWND OpenOptions(MainWindowDriver& driver)
    {
        driver.PressOnPage(2, IDC_OPT_OPTIMIZE);
        return MainWindowDriver::WaitForDialog(OptionsCaption, 10000);
    }

    // The rows of a query on a fresh working copy of the installation's optimizer database.
    static std::vector<std::vector<std::string>> QueryOptimizerDb(const char* sql, int columns)
    {
        std::vector<std::vector<std::string>> rows;
        std::string copy = s_dir + "\\temp\\optimizer.check";
        DeleteFileA(copy.c_str());
        EXPECT_TRUE(Unseal((s_dir + "\\db\\VellmarOpti.xdb").c_str(), copy.c_str()));
        {
            CDbConnection db;
            db.Open(copy.c_str(), 0);
            for (CDbQuery q = db.ExecuteQuery(sql); !q.IsEof(); q.NextRow())
            {
                rows.emplace_back();
                for (int c = 0; c < columns; ++c)
                    rows.back().push_back(q.FieldString(c));
            }
        }
        DeleteFileA(copy.c_str());
        return rows;
    }

    // (name, recommended type) of every service row of the page's mode.
    static std::vector<std::pair<std::string, int>> ServiceRows()
    {
        std::vector<std::pair<std::string, int>> rows;
        for (const auto& row :
             QueryOptimizerDb("select ServiceName, RecommendStartup from OptimizeServiceInfo where Category = 1;", 2))
            rows.push_back({row[0], std::atoi(row[1].c_str())});
        return rows;
    }

    static std::vector<std::string> ListedKeys()
    {
        std::vector<std::string> keys;
        for (const auto& row : QueryOptimizerDb("select distinct Reg_KeyName from OptimizeRegistryInfo;", 1))
            keys.push_back(row[0]);
        return keys;
    }

    // Start types of the services of the rows that exist here.
    static std::map<std::string, int> StartTypes()
    {
        std::map<std::string, int> types;
        for (const auto& row : ServiceRows())
        {
            int type = GetServiceStartType(row.first.c_str());
            if (type != -1)
                types[row.first] = type;
        }
        return types;
    }

    // regedit's own export of each listed key, by key.
    static std::map<std::string, std::string> ExportListedKeys(const std::string& tag)
    {
        std::map<std::string, std::string> exports;
        int n = 0;
        for (const std::string& key : ListedKeys())
        {
            std::string file = s_dir + "\\temp\\export-" + tag + "-" + std::to_string(n++) + ".reg";
            DeleteFileA(file.c_str());
            std::string arguments = "/e \"" + file + "\" \"" + key + "\"";
            EXPECT_EQ(0, RunAndWait("regedit.exe", arguments.c_str()));
            exports[key] = ReadWholeFile(file);
            DeleteFileA(file.c_str());
        }
        return exports;
    }

    // One optimization through the window from the options dialog on: 1060 (or a key),
    // the progress dialog refusing to close while it runs, the completion text, the
    // page 05 shown. Returns the dialog's log text.
    // closeId: how the dialog is closed after the run (1036, 1014, or IDCANCEL for Esc).
    // confirmKey: the key that confirms the options (null: a click on 1060).
    std::string RunOptimization(MainWindowDriver& driver, HWND options, const std::string& shotPrefix,
                                int closeId = IDC_PROGRESS_CLOSE, const char* confirmKey = nullptr)
    {
        EXPECT_NE(options, nullptr);
        if (!options)
            return "";
        bool firstRun = !fs::exists(fs::path(s_dir) / "SystemBackup" / "HKEY_CLASSES_ROOT.REG");
        DWORD pressed = GetTickCount();
        if (confirmKey)
            EXPECT_TRUE(realinput::KeyTo(options, confirmKey));
        else
            EXPECT_TRUE(realinput::ClickOn(GetDlgItem(options, IDC_OPTIONS_OK)));
        // The connection detection runs between the two dialogs: the window answers
        // throughout, disabled.
        m_detection = Responsiveness();
        HWND progress = nullptr;
        PollUntil(
            [&] {
                progress = MainWindowDriver::WaitForDialog(OptimizerCaption, 0);
                if (!progress && !IsWindowVisible(options))
                    m_detection.Sample(driver.Window());
                return progress != nullptr;
            },
            std::chrono::milliseconds(20000), std::chrono::milliseconds(100));
        EXPECT_NE(progress, nullptr) << "no progress dialog";
        if (!progress)
            return "";
        m_secondsToProgress = (GetTickCount() - pressed) / 1000.0;
        EXPECT_EQ(m_detection.frozen, 0) << "the main window froze during the connection detection, "
                                         << m_detection.samples << " samples";
        EXPECT_EQ(m_detection.disabled, m_detection.samples) << "the main window was usable meanwhile";
        EXPECT_TRUE(WaitGone(options, 2000));
        EXPECT_FALSE(IsWindowEnabled(driver.Window())) << "the main window is disabled under the dialog";
        SIZE size = WindowSize(progress);
        EXPECT_EQ(600, size.cx);
        EXPECT_EQ(489, size.cy);
        for (int id : {IDC_PROGRESS_STEP1, IDC_PROGRESS_STEP2, IDC_PROGRESS_STEP3, IDC_PROGRESS_BAR,
                       IDC_PROGRESS_BROWSER, IDC_PROGRESS_CLOSE, IDC_POPUP_MINIMIZE, IDC_POPUP_CLOSE})
            EXPECT_TRUE(Inside(progress, id)) << id;
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(progress, IDC_PROGRESS_LOG))) << "the log box is hidden";

        // The first run exports the whole hives by regedit (seconds each): the dialog
        // answers, and so paints, throughout.
        Responsiveness run;
        if (firstRun)
        {
            bool seen = false;
            PollUntil(
                [&] {
                    bool running = RegeditRunning();
                    seen = seen || running;
                    if (seen && !running)
                        return true;
                    run.Sample(progress);
                    return false;
                },
                std::chrono::milliseconds(120000), std::chrono::milliseconds(100));
            EXPECT_GT(run.whileRegedit, 0) << "the first run exported no hive by regedit";
        }

        // Closing while the run goes is refused with the Part's text: Esc, Enter and a
        // click on 1036.
        Sleep(300);
        for (const char* key : {"Escape", "Return", ""})
        {
            SCOPED_TRACE(*key ? key : "click on 1036");
            if (*key)
                EXPECT_TRUE(realinput::KeyTo(progress, key));
            else
                EXPECT_TRUE(realinput::ClickOn(GetDlgItem(progress, IDC_PROGRESS_CLOSE)));
            AnswerExpectedBox(OptimizerCaption, RunBusyCloseText, 20000, progress,
                              *key == 'E' ? Shot(shotPrefix, "-refused") : "");
            EXPECT_TRUE(IsWindow(progress));
        }
        if (!shotPrefix.empty())
            ScreenshotOfWindow(progress, shotPrefix + "-running");

        // The dialog keeps answering through the rest of the run.
        HWND done = WaitForBoxSampling(OptimizerCaption, RunDoneText, 300000, progress, run);
        EXPECT_NE(done, nullptr) << "no box \"" << RunDoneText << "\"";
        if (!done)
            return "";
        EXPECT_EQ(run.frozen, 0) << "the progress dialog froze during the run: " << run.frozen << " of " << run.samples
                                 << " samples, " << run.whileRegedit << " while regedit ran";
        if (!shotPrefix.empty())
            ScreenshotOfWindow(progress, shotPrefix + "-done");
        MainWindowDriver::Answer(done);

        // The dialog stays, shows the result page, and now closes.
        MainWindowDriver::Settle(300);
        EXPECT_TRUE(IsWindowVisible(progress));
        std::string page = ControlText(GetDlgItem(progress, IDC_PROGRESS_BROWSER));
        EXPECT_EQ("05.htm", page.substr(page.size() >= 6 ? page.size() - 6 : 0)) << page;
        EXPECT_EQ(CleanupsDoneStep, ControlText(GetDlgItem(progress, IDC_PROGRESS_STEP3)));
        std::string log = ControlText(GetDlgItem(progress, IDC_PROGRESS_LOG));
        if (!shotPrefix.empty())
            ScreenshotOfWindow(progress, shotPrefix + "-result");
        if (closeId == IDCANCEL)
            EXPECT_TRUE(realinput::KeyTo(progress, "Escape"));
        else
            EXPECT_TRUE(realinput::ClickOn(GetDlgItem(progress, closeId)));
        EXPECT_TRUE(WaitGone(progress, 10000)) << "closed by " << closeId;
        EXPECT_EQ(MainWindowDriver::WaitForBox(OptimizerCaption, 500), nullptr);
        EXPECT_TRUE(IsWindowEnabled(driver.Window()));
        return log;
    }

    // 1014 answered Yes: the restore dialog refuses to close while it works, shows the
    // completion text and closes itself.
    // doneText: the completion text expected.
    void RunRestore(MainWindowDriver& driver, const std::string& shotPrefix,
                    const std::string& doneText = RestoreDoneText)
    {
        driver.PressOnPage(2, IDC_OPT_RESTORE);
        HWND question = MainWindowDriver::WaitForBox(RestoreCaption, 10000);
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(RestoreQuestionText, MainWindowDriver::BoxText(question));
        if (!shotPrefix.empty())
            driver.Screenshot(shotPrefix + "-question");
        AnswerWith(question, IDYES);
        HWND restore = MainWindowDriver::WaitForDialog(RestoreCaption, 10000);
        ASSERT_NE(restore, nullptr);
        SIZE size = WindowSize(restore);
        EXPECT_EQ(600, size.cx);
        EXPECT_EQ(231, size.cy);
        EXPECT_EQ(RestoreLabelText, ControlText(GetDlgItem(restore, IDC_RESTORE_LABEL)));
        Sleep(300);
        // Esc and a click on 1014 are refused while the restore works.
        ASSERT_TRUE(realinput::KeyTo(restore, "Escape"));
        ASSERT_TRUE(
            AnswerExpectedBox(OptimizerCaption, RestoreBusyCloseText, 20000, restore, Shot(shotPrefix, "-refused")));
        EXPECT_TRUE(IsWindow(restore));
        ASSERT_TRUE(realinput::ClickOn(GetDlgItem(restore, IDC_POPUP_CLOSE)));
        ASSERT_TRUE(AnswerExpectedBox(OptimizerCaption, RestoreBusyCloseText, 20000, restore, ""));
        EXPECT_TRUE(IsWindow(restore));
        ASSERT_TRUE(AnswerExpectedBox(OptimizerCaption, doneText.c_str(), 300000, restore, Shot(shotPrefix, "-done")));
        EXPECT_TRUE(WaitGone(restore, 10000)) << "the restore dialog closes itself";
        EXPECT_TRUE(IsWindowEnabled(driver.Window()));
    }

    static std::string s_dir;
    double m_secondsToProgress = 0;
    Responsiveness m_detection;  // the main window between the options and the progress dialog
};
std::string OptimizePage::s_dir;
}

// The list as the page builds it, and check 1042 from flag 4.
TEST_F(OptimizePage, ItemListAndFlag)
{
    AppSettings stored;
    ASSERT_TRUE(LoadSettings(stored));
    MainWindowDriver driver;
    Open(driver);
    HWND page = driver.Page(2);
    RemoteListView list(GetDlgItem(page, IDC_OPT_ITEMS));
    ASSERT_TRUE(list.Valid());
    DWORD wanted = LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_FLATSB;
    EXPECT_EQ(wanted, list.ExtendedStyle() & wanted);
    EXPECT_EQ(RGB(31, 73, 105), list.TextColor());

    ASSERT_EQ(3, list.ColumnCount());
    const struct
    {
        const char* title;
        int width;
        int format;
    } columns[] = {
        {"", 20, LVCFMT_CENTER}, {ItemColumnTitle, 275, LVCFMT_LEFT}, {DescriptionColumnTitle, 333, LVCFMT_LEFT}};
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_EQ(columns[c].title, list.ColumnTitle(c)) << c;
        EXPECT_EQ(columns[c].width, list.ColumnWidth(c)) << c;
        // Wine keeps the first column left-aligned whatever it is given, as Windows does.
        if (c > 0)
        {
            EXPECT_EQ(columns[c].format, list.ColumnFormat(c)) << c;
        }
    }
    ASSERT_EQ(8, list.RowCount());
    int row = 0;
    for (const OptimizeItemRow& expected : OptimizeItemRows)
    {
        EXPECT_EQ(expected.item, list.Cell(row, 1)) << row;
        EXPECT_EQ(expected.description, list.Cell(row, 2)) << row;
        EXPECT_EQ(expected.checkedAtStart, list.Checked(row)) << row;
        ++row;
    }
    EXPECT_EQ(stored.Flag(AppSettings::OptimizerPageFlag) != 0, Checked(page, IDC_OPT_FLAG4));
    // The hidden button does nothing.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, IDC_OPT_CLEAN_START_PROGRAMS)));
    driver.PressOnPage(2, IDC_OPT_CLEAN_START_PROGRAMS);
    EXPECT_EQ(MainWindowDriver::WaitForBox(nullptr, 800), nullptr);
    EXPECT_EQ(MainWindowDriver::WaitForDialog(nullptr, 200), nullptr);
    driver.Screenshot("optimize-page");
    EXPECT_TRUE(driver.Close());
}

// Apply stores check 1042 as flag 4 (database and INIT), with a box that has no owner;
// the system entries stay as they were. The check has no caption of its own: the
// flag is only kept, and the page's picture says so.
TEST_F(OptimizePage, ApplyStoresTheFlag)
{
    SavedRegValue init(HKEY_CURRENT_USER, OptionPath, "INIT");
    SavedRegValue start(HKEY_CURRENT_USER, OptionPath, "START");
    const std::string startPagePath =
        std::string(BrowserStartPageText).substr(0, std::string(BrowserStartPageText).rfind('\\'));
    SavedRegValue runValue(HKEY_LOCAL_MACHINE, RunKeyPath, RunValueName);
    SavedRegValue startPage(HKEY_CURRENT_USER, startPagePath, "Start Page");
    // Values apply would write if it took the system entries.
    WriteRegText(HKEY_LOCAL_MACHINE, RunKeyPath, RunValueName, "kwz-test-run-value");
    WriteRegText(HKEY_CURRENT_USER, startPagePath, "Start Page", "about:kwz-test");
    AppSettings before;
    ASSERT_TRUE(LoadSettings(before));
    for (bool tick :
         {before.Flag(AppSettings::OptimizerPageFlag) == 0, before.Flag(AppSettings::OptimizerPageFlag) != 0})
    {
        SCOPED_TRACE(tick ? "ticked" : "not ticked");
        MainWindowDriver driver;
        Open(driver);
        HWND check = GetDlgItem(driver.Page(2), IDC_OPT_FLAG4);
        EXPECT_EQ("", ControlText(check)) << "the caption promises what nothing does";
        ASSERT_TRUE(realinput::Activate(driver.Window()));
        ASSERT_TRUE(realinput::ClickOn(check));
        ASSERT_TRUE(
            WaitUntil([&] { return Checked(driver.Page(2), IDC_OPT_FLAG4) == tick; }, std::chrono::milliseconds(3000)));
        ASSERT_TRUE(realinput::ClickOn(GetDlgItem(driver.Window(), IDC_MAIN_APPLY)));
        HWND box = MainWindowDriver::WaitForBox(PageMessageCaption, 10000);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(SystemSettingsAppliedText, MainWindowDriver::BoxText(box));
        EXPECT_EQ(nullptr, GetWindow(box, GW_OWNER)) << "the confirmation has no owner";
        if (tick)
            driver.Screenshot("optimize-apply");
        MainWindowDriver::Answer(box);
        EXPECT_TRUE(driver.Close());

        AppSettings after;
        ASSERT_TRUE(LoadSettings(after));
        EXPECT_EQ(tick ? 1 : 0, after.Flag(AppSettings::OptimizerPageFlag));
        std::string initDigits = RegText(HKEY_CURRENT_USER, OptionPath, "INIT");
        ASSERT_EQ(8u, initDigits.size()) << initDigits;
        EXPECT_EQ(tick ? '1' : '0', initDigits[3]);
        // Everything else of the record stays.
        for (int flag = 1; flag <= AppSettings::FlagCount; ++flag)
        {
            if (flag == AppSettings::OptimizerPageFlag)
                continue;
            EXPECT_EQ(before.Flag(flag), after.Flag(flag)) << flag;
        }
        EXPECT_EQ(before.startPage, after.startPage);
        EXPECT_EQ("kwz-test-run-value", RegText(HKEY_LOCAL_MACHINE, RunKeyPath, RunValueName));
        EXPECT_EQ("about:kwz-test", RegText(HKEY_CURRENT_USER, startPagePath, "Start Page"));
    }
}

// Only the product type "ServerNT" is refused; the options dialog opens otherwise.
TEST_F(OptimizePage, ServerProductsRefused)
{
    SavedRegValue productType(HKEY_LOCAL_MACHINE, ProductOptionsPath, "ProductType");
    const struct
    {
        const char* value;  // null: no value
        bool refused;
    } cases[] = {{"ServerNT", true}, {"WinNT", false}, {"servernt", false}, {"LanmanNT", false}, {nullptr, false}};
    MainWindowDriver driver;
    Open(driver);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value ? c.value : "<absent>");
        if (c.value)
            WriteRegText(HKEY_LOCAL_MACHINE, ProductOptionsPath, "ProductType", c.value);
        else
            productType.Delete();
        driver.PressOnPage(2, IDC_OPT_OPTIMIZE);
        if (c.refused)
        {
            HWND box = MainWindowDriver::WaitForBox(OptimizerCaption, 10000);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(ServerRefusedText, MainWindowDriver::BoxText(box));
            driver.Screenshot("optimize-server-refused");
            MainWindowDriver::Answer(box);
            EXPECT_EQ(MainWindowDriver::WaitForDialog(OptionsCaption, 1000), nullptr);
        }
        else
        {
            HWND options = MainWindowDriver::WaitForDialog(OptionsCaption, 10000);
            ASSERT_NE(options, nullptr);
            PressIn(options, IDC_OPTIONS_CANCEL);
            EXPECT_TRUE(WaitGone(options, 5000));
            EXPECT_EQ(MainWindowDriver::WaitForDialog(OptimizerCaption, 1000), nullptr) << "cancel starts no run";
        }
    }
    EXPECT_TRUE(driver.Close());
}

// The options dialog shows the stored option string, resets, cancels by 2 and 1014,
// and the IIS digit is refused with "OPTION" unchanged.
TEST_F(OptimizePage, OptionsDialogAndIisRefusal)
{
    SavedRegValue option(HKEY_CURRENT_USER, OptionPath, "OPTION");
    WriteRegText(HKEY_CURRENT_USER, OptionPath, "OPTION", "001001");
    MainWindowDriver driver;
    Open(driver);

    HWND options = OpenOptions(driver);
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(IsWindowEnabled(driver.Window()));
    SIZE size = WindowSize(options);
    EXPECT_EQ(584, size.cx);  // the 583-pixel background, in whole dialog units
    EXPECT_EQ(354, size.cy);
    const int checks[] = {IDC_OPTIONS_CHECK1, IDC_OPTIONS_CHECK2, IDC_OPTIONS_CHECK3, IDC_OPTIONS_CHECK4};
    const bool stored[] = {true, false, false, true};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(stored[i], Checked(options, checks[i])) << checks[i];
        EXPECT_TRUE(Inside(options, checks[i]));
    }
    for (int id = IDC_OPTIONS_RADIO_B; id <= IDC_OPTIONS_RADIO_A_LAST; ++id)
    {
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(options, id))) << id;
        EXPECT_FALSE(Checked(options, id)) << id;
    }
    ScreenshotOfWindow(options, "optimize-options");
    // Reset clears every check.
    PressIn(options, IDC_OPTIONS_RESET);
    MainWindowDriver::Settle(300);
    for (int id : checks)
        EXPECT_FALSE(Checked(options, id)) << id;
    // 1014 cancels like 2.
    PressIn(options, IDC_POPUP_CLOSE);
    EXPECT_TRUE(WaitGone(options, 5000));
    EXPECT_EQ("001001", RegText(HKEY_CURRENT_USER, OptionPath, "OPTION"));

    // The IIS digit, ticked by a click and confirmed by Enter as by 1060: refused, the
    // stored text stays.
    options = OpenOptions(driver);
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(realinput::Activate(options));
    ASSERT_TRUE(realinput::ClickOn(GetDlgItem(options, IDC_OPTIONS_CHECK2)));
    ASSERT_TRUE(WaitUntil([&] { return Checked(options, IDC_OPTIONS_CHECK2); }, std::chrono::milliseconds(3000)));
    ASSERT_TRUE(realinput::KeyTo(options, "Return"));
    HWND box = MainWindowDriver::WaitForBox(OptimizerCaption, 10000);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(IisRefusedText, MainWindowDriver::BoxText(box));
    driver.Screenshot("optimize-iis-refused");
    MainWindowDriver::Answer(box);
    EXPECT_EQ(MainWindowDriver::WaitForDialog(OptimizerCaption, 1000), nullptr);
    EXPECT_EQ("001001", RegText(HKEY_CURRENT_USER, OptionPath, "OPTION"));
    EXPECT_TRUE(driver.Close());
}

// Optimize with the default ticks, then restore: the run changes the services and the
// registry as it says, the restore brings back the state before the first run.
TEST_F(OptimizePage, OptimizeThenRestore)
{
    SavedRegValue option(HKEY_CURRENT_USER, OptionPath, "OPTION");
    SavedRegValue runMru(HKEY_CURRENT_USER, RunMruPath, "kwz");
    // The restore writes the desktop's wallpaper values from the program's copy as the
    // full hives bring it back: a copy another installation left would come back too.
    SavedRegValue wallpaperCopy(HKEY_CURRENT_USER, OptionPath, "Wallpaper");
    SavedRegValue originalWallpaperCopy(HKEY_CURRENT_USER, OptionPath, "OriginalWallpaper");
    wallpaperCopy.Delete();
    originalWallpaperCopy.Delete();
    WriteRegText(HKEY_CURRENT_USER, OptionPath, "OPTION", "000000");
    WriteRegText(HKEY_CURRENT_USER, RunMruPath, "kwz", "notepad\\1");
    std::map<std::string, int> typesBefore = StartTypes();
    std::map<std::string, std::string> keysBefore = ExportListedKeys("before");
    ASSERT_FALSE(typesBefore.empty());
    fs::path resultPage = fs::path(s_dir) / "ProgressPage" / "05.htm";
    std::error_code ignored;
    fs::remove(resultPage, ignored);

    MainWindowDriver driver;
    Open(driver);
    HWND options = OpenOptions(driver);
    ASSERT_NE(options, nullptr);
    std::string log = RunOptimization(driver, options, "optimize-progress");

    // What the run said it did, it did.
    EXPECT_NE(std::string::npos, log.find(RunListClearedLog)) << log;
    EXPECT_NE(std::string::npos, log.find(ServicesDoneLog)) << log;
    EXPECT_EQ(std::string::npos, log.find(TempFolderEmptiedLog)) << "row 6 is not ticked by default";
    EXPECT_EQ("<absent>", RegText(HKEY_CURRENT_USER, RunMruPath, "kwz"));
    EXPECT_TRUE(fs::exists(resultPage));
    EXPECT_EQ(std::string::npos, ReadWholeFile(resultPage.string()).find("%d")) << "every conversion filled";
    std::string stored = RegText(HKEY_CURRENT_USER, OptionPath, "OPTION");
    ASSERT_EQ(6u, stored.size());
    EXPECT_EQ('0', stored[0]);
    EXPECT_EQ("0000", stored.substr(2)) << "the dialog's digits stay";
    int changed = 0;
    for (const auto& row : ServiceRows())
    {
        auto it = typesBefore.find(row.first);
        if (it == typesBefore.end())
            continue;
        int expected = ChooseServiceStartType(row.first, row.second, stored);
        EXPECT_EQ(expected, GetServiceStartType(row.first.c_str())) << row.first;
        changed += expected != it->second;
    }
    EXPECT_GT(changed, 0) << "the run changed no service here: the check shows nothing";

    RunRestore(driver, "optimize-restore");
    EXPECT_EQ(typesBefore, StartTypes());
    std::map<std::string, std::string> keysAfter = ExportListedKeys("after");
    for (const auto& key : keysBefore)
        EXPECT_EQ(key.second, keysAfter[key.first]) << key.first;
    EXPECT_EQ("notepad\\1", RegText(HKEY_CURRENT_USER, RunMruPath, "kwz")) << "the full hives came back";
    EXPECT_TRUE(driver.Close());
}

// The connection digits from a WHOIS responder of the test: a reply naming the
// provider gives "01", one that does not "00", and a server that accepts and never
// answers costs seconds, while the window keeps answering, before the run goes on with
// "00". The first run has every row unchecked: its item string runs none of the
// ticked clean-ups, only the start-up step that always runs. The second is confirmed
// by Enter after a tick taken off by a click. Where the prefix's adapter has a private
// address (or no DHCP), the detection never asks WHOIS and every case gives "00"
// (the decision itself has its table in the connection rules' tests).
TEST_F(OptimizePage, ConnectionDigitsFromWhois)
{
    InstallSettings settings;
    ASSERT_TRUE(CurrentInstallSettings(settings, nullptr));
    ASSERT_EQ("127.0.0.1", settings.whoisServer) << "the sandbox must ask the test's own server";
    CAdapterInfo adapters;
    const bool asks = !IsPrivateAddressText(adapters.GetAddressList());
    const bool dhcp = adapters.GetDhcpServer() != NoDhcpServerText;
    SCOPED_TRACE("adapter " + adapters.GetAddressList() + ", DHCP server \"" + adapters.GetDhcpServer() + "\"");

    SavedRegValue option(HKEY_CURRENT_USER, OptionPath, "OPTION");
    SavedRegValue dialup(HKEY_LOCAL_MACHINE, DefaultDialupKeyPath, DefaultDialupValueName);
    SavedRegValue runMru(HKEY_CURRENT_USER, RunMruPath, "kwz");
    dialup.Delete();
    WriteRegText(HKEY_CURRENT_USER, RunMruPath, "kwz", "notepad\\1");
    std::map<std::string, int> typesBefore = StartTypes();

    const struct
    {
        const char* name;
        std::string reply;
        bool silent;
        bool uncheckAll;
        const char* digits;
        int closeId;   // how the dialog is closed after the run
        bool byEnter;  // check 1074 taken off by a click, the options confirmed by Enter
    } cases[] = {
        {"provider", "domain:   " + settings.providerDomain + "\r\nnetname: KWZ-TEST\r\n", false, true,
         asks && dhcp ? "01" : "00", IDC_POPUP_CLOSE, false},
        {"other provider", "domain:   other.invalid\r\nnetname: KWZ-TEST\r\n", false, false, "00", IDCANCEL, true},
        {"silent", "", true, false, "00", IDC_PROGRESS_CLOSE, false},
    };
    MainWindowDriver driver;
    Open(driver);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteRegText(HKEY_CURRENT_USER, OptionPath, "OPTION", "001001");
        // Port 43 for 30 s at the most (another test may hold it a moment); open through the run.
        WhoisResponder responder("127.0.0.1", 43,
                                 c.silent ? WhoisResponder::Mode::Silent : WhoisResponder::Mode::Answer, c.reply,
                                 {std::chrono::milliseconds(30000), std::chrono::milliseconds(600000)});
        ASSERT_TRUE(responder.Bound()) << "127.0.0.1:43 stayed busy (error " << responder.BindError() << ")";
        if (c.uncheckAll)
        {
            RemoteListView list(GetDlgItem(driver.Page(2), IDC_OPT_ITEMS));
            for (int row = 0; row < list.RowCount(); ++row)
                EXPECT_TRUE(list.SetChecked(row, false)) << row;
            MainWindowDriver::Settle(300);
            driver.Screenshot("optimize-page-unchecked");
        }
        HWND options = OpenOptions(driver);
        ASSERT_NE(options, nullptr);
        if (c.byEnter)
        {
            ASSERT_TRUE(realinput::Activate(options));
            ASSERT_TRUE(realinput::ClickOn(GetDlgItem(options, IDC_OPTIONS_CHECK4)));
            ASSERT_TRUE(
                WaitUntil([&] { return !Checked(options, IDC_OPTIONS_CHECK4); }, std::chrono::milliseconds(3000)));
        }
        std::string log = RunOptimization(driver, options, c.silent ? "optimize-whois-silent" : "", c.closeId,
                                          c.byEnter ? "Return" : nullptr);
        EXPECT_LT(m_secondsToProgress, 20.0) << "the WHOIS query held the window";
        EXPECT_EQ(std::string(c.digits) + (c.byEnter ? "1000" : "1001"),
                  RegText(HKEY_CURRENT_USER, OptionPath, "OPTION"));
        std::vector<std::string> requests = responder.Requests();
        if (asks)
        {
            ASSERT_FALSE(requests.empty()) << "the detection did not ask the test's server";
            EXPECT_EQ(adapters.GetAddressList() + " \r\n", requests[0]);
            EXPECT_EQ(c.silent ? 2u : 1u, requests.size()) << "an empty reply is asked once more";
            if (c.silent)
            {
                EXPECT_GT(m_detection.samples, 5) << "the silent server cost no time: the check saw nothing";
            }
        }
        else
        {
            EXPECT_TRUE(requests.empty()) << "a private address is never sent";
        }
        responder.Stop();
        if (c.uncheckAll)
        {
            for (const char* line : {RunListClearedLog, UrlHistoryClearedLog, TypedUrlsClearedLog,
                                     RecentDocumentsClearedLog, TempFolderEmptiedLog, RecycleBinEmptiedLog})
                EXPECT_EQ(std::string::npos, log.find(line)) << line;
            EXPECT_EQ("notepad\\1", RegText(HKEY_CURRENT_USER, RunMruPath, "kwz")) << "the run list stays";
            EXPECT_NE(std::string::npos, log.find(StartupCleanedLog)) << "the start-up step always runs";
        }
    }
    RunRestore(driver, "");
    EXPECT_EQ(typesBefore, StartTypes());
    EXPECT_TRUE(driver.Close());
}

// What a restore cannot put back it says: a sub-key planted below a listed key keeps
// that key from being deleted, so the sub-key stays. The box counts it, shows it and
// names the report file, which holds it.
TEST_F(OptimizePage, RestoreSaysWhatRemains)
{
    SavedRegValue option(HKEY_CURRENT_USER, OptionPath, "OPTION");
    SavedRegValue runMru(HKEY_CURRENT_USER, RunMruPath, "kwz");
    WriteRegText(HKEY_CURRENT_USER, OptionPath, "OPTION", "000000");
    std::map<std::string, int> typesBefore = StartTypes();
    MainWindowDriver driver;
    Open(driver);
    HWND options = OpenOptions(driver);
    ASSERT_NE(options, nullptr);
    RunOptimization(driver, options, "");

    const char desktop[] = "HKEY_CURRENT_USER\\Control Panel\\Desktop";
    std::vector<std::string> listed = ListedKeys();
    ASSERT_NE(std::find(listed.begin(), listed.end(), desktop), listed.end()) << "the shipped rows list it";
    ScratchKey planted(HKEY_CURRENT_USER, "Control Panel\\Desktop\\KwzGuiPlanted");
    std::vector<RestoreDifference> remaining = {
        {std::string(desktop) + "\\KwzGuiPlanted", "", CheckAbsentWord, CheckKeyWord}};
    std::string report = s_dir + "\\SystemBackup\\RestoreCheck.txt";
    RunRestore(driver, "restore-check", RestoreCheckBoxText(remaining, report));
    EXPECT_EQ(RestoreCheckReport(remaining), ReadWholeFile(report));
    EXPECT_EQ(typesBefore, StartTypes());
    EXPECT_TRUE(driver.Close());
}
