#include "tests/gui/CheckBox.h"
#include "tests/gui/MainWindowDriver.h"
#include "tests/gui/RemoteListView.h"
#include "tests/kit/SandboxInstallation.h"
#include "tests/kit/SavedRegValue.h"
#include "tests/kit/RegText.h"
#include "tests/kit/WaitUntil.h"

#include "res/MainDlgIds.h"
#include "res/PageIds.h"

#include <gtest/gtest.h>

#include <psapi.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {
const char MalwareApplied[] = "시스템 설정을 적용 하였습니다.";
const char SettingsApplied[] = "시스템 환경 설정을 적용 하였습니다.";
const char ZelkoKey[] = "Software\\ZELKO";
const char BrowserMainKey[] = "Software\\Microsoft\\Internet Explorer\\Main";
const char RunKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

// Every value the pages read or write, put back after each test.
struct SavedMachineState
{
    SavedRegValue init{HKEY_CURRENT_USER, ZelkoKey, "INIT"};
    SavedRegValue start{HKEY_CURRENT_USER, ZelkoKey, "START"};
    SavedRegValue programVersion{HKEY_CURRENT_USER, ZelkoKey, "PROG_VER"};
    SavedRegValue engineVersion{HKEY_CURRENT_USER, ZelkoKey, "ENGINE_VER"};
    SavedRegValue browserStart{HKEY_CURRENT_USER, BrowserMainKey, "Start Page"};
    SavedRegValue run{HKEY_LOCAL_MACHINE, RunKey, "ZELKO"};
};

// A REG_SZ value's text.
bool ReadText(HKEY root, const char* path, const char* name, std::string& text)
{
    DWORD type = 0;
    return ReadRegText(root, path, name, &text, &type) && type == REG_SZ;
}

// Messages, since GetWindowText and SetWindowText do not reach a control's own text in
// another process.
std::string WindowText(HWND window)
{
    char text[512] = {};
    SendMessageA(window, WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text));
    return text;
}

void SetText(HWND window, const std::string& text)
{
    SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// What the screen shows of a control: its colour at the right end of its middle row
// (labels here are shorter than their fields), and whether any pixel is near colour.
COLORREF FieldColour(HWND control)
{
    RECT rect;
    GetWindowRect(control, &rect);
    HDC screen = GetDC(nullptr);
    COLORREF pixel = GetPixel(screen, rect.right - 2, (rect.top + rect.bottom) / 2);
    ReleaseDC(nullptr, screen);
    return pixel;
}

bool ShowsColour(HWND control, COLORREF colour)
{
    RECT rect;
    GetWindowRect(control, &rect);
    HDC screen = GetDC(nullptr);
    bool found = false;
    for (int y = rect.top; y < rect.bottom && !found; ++y)
        for (int x = rect.left; x < rect.right && !found; ++x)
        {
            COLORREF pixel = GetPixel(screen, x, y);
            found = abs(GetRValue(pixel) - GetRValue(colour)) < 40 && abs(GetGValue(pixel) - GetGValue(colour)) < 40 &&
                    abs(GetBValue(pixel) - GetBValue(colour)) < 40;
        }
    ReleaseDC(nullptr, screen);
    return found;
}

// The confirmation of an apply: its text, a screenshot, then OK.
std::string AnswerBox(MainWindowDriver& driver, const char* shot)
{
    HWND box = MainWindowDriver::WaitForBox("ZELKO", 10000);
    if (!box)
        return "<no box>";
    std::string text = MainWindowDriver::BoxText(box);
    if (shot)
        driver.Screenshot(shot);
    MainWindowDriver::Answer(box);
    return text;
}

// A fresh copy of the demo installation with the freshly built program for each test.
class Pages : public testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = MakeSandboxInstallation("gui-pages-install");
        m_saved = std::make_unique<SavedMachineState>();
    }
    void TearDown() override
    {
        // Any instance a failed test left behind goes before its files do.
        for (int i = 0; i < 3 && CountMainWindows() > 0; ++i)
        {
            MainWindowDriver stray;
            if (stray.Attach(0, 500))
                stray.Close();
        }
        m_saved.reset();
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    void Open(MainWindowDriver& driver, const std::string& arguments)
    {
        ASSERT_TRUE(driver.Start(m_dir, arguments));
        ASSERT_TRUE(driver.WaitForWindow()) << "no main window for \"" << arguments << "\"";
    }

    // A file the housekeeping of a closing instance removes.
    void PlantMarker() { std::ofstream((fs::path(m_dir) / "temp" / "restart-marker.txt").string()) << "x"; }

    // Expects the instance of old to end after its housekeeping and exactly one new
    // instance of the sandbox program to open, without a page; next takes it.
    void ExpectRestart(MainWindowDriver& old, MainWindowDriver& next, const char* shot)
    {
        DWORD oldPid = old.ProcessId();
        ASSERT_TRUE(old.WaitForExit(20000)) << "the old instance stays";
        ASSERT_TRUE(next.Attach(oldPid)) << "no new instance";
        EXPECT_NE(next.ProcessId(), oldPid);
        EXPECT_EQ(CountMainWindows(), 1);
        char image[MAX_PATH] = {};
        ASSERT_GT(GetModuleFileNameExA(next.Process(), nullptr, image, sizeof(image)), 0u);
        std::error_code ignored;
        EXPECT_TRUE(fs::equivalent(fs::path(image), fs::path(m_dir) / "KWZMain.exe", ignored)) << image;
        EXPECT_EQ(next.VisiblePages(), std::set<int>{}) << "\"Vellmar\" shows no page";
        EXPECT_FALSE(fs::exists(fs::path(m_dir) / "temp" / "restart-marker.txt"))
            << "the old instance ended without its housekeeping";
        next.Screenshot(shot);
    }

    // From the demo's flags, the malware page's apply with 1040 and 1041 cleared and 1039
    // checked: flags 0, 0, 1, 1, 0, 1, 0, 1, and the restart into next.
    void ApplyMalwareFlagsWithRestart(MainWindowDriver& driver, MainWindowDriver& next, const char* shot)
    {
        HWND page = driver.Page(1);
        ASSERT_NE(page, nullptr);
        SetChecked(page, IDC_MALWARE_FLAG1, false);
        SetChecked(page, IDC_MALWARE_FLAG2, false);
        SetChecked(page, IDC_MALWARE_FLAG3, true);
        PlantMarker();
        driver.Press(IDC_MAIN_APPLY);
        EXPECT_EQ(AnswerBox(driver, nullptr), MalwareApplied);
        std::string init;
        EXPECT_TRUE(ReadText(HKEY_CURRENT_USER, ZelkoKey, "INIT", init));
        EXPECT_EQ(init, "00110101");
        ExpectRestart(driver, next, shot);
    }

    std::string m_dir;
    std::unique_ptr<SavedMachineState> m_saved;
};
}  // namespace

// The demo installation's seven updates: the list shows the five newest, highest first,
// with the page's columns, colours and hidden header; the versions are cut.
TEST_F(Pages, UpdateListAndVersions)
{
    WriteRegText(HKEY_CURRENT_USER, ZelkoKey, "PROG_VER", "1.2.345678");
    WriteRegText(HKEY_CURRENT_USER, ZelkoKey, "ENGINE_VER", "KWZ Engine v3.14 (2026-12-10)");
    MainWindowDriver driver;
    Open(driver, "");
    HWND page = driver.Page(1);
    ASSERT_NE(page, nullptr);

    RemoteListView list(GetDlgItem(page, IDC_MALWARE_UPDATES));
    ASSERT_TRUE(list.Valid());
    const std::vector<std::vector<std::string>> rows = {
        {"2026-12-10 07:45:22", "158", " 63 KB", "업데이트 완료"},
        {"2026-12-09 21:54:10", "17", " 61 KB", "일부 파일 업데이트 실패"},
        {"2026-12-04 19:11:38", "142", " 55 KB", "업데이트 완료"},
        {"2026-11-27 12:30:05", "0", " 0 KB", "최신 버전입니다"},
        {"2026-11-21 08:02:47", "3", " 1,204 KB", "프로그램 업데이트 완료"},
    };
    ASSERT_EQ(list.RowCount(), 5) << "seven rows in conf.xdb, five shown";
    ASSERT_EQ(list.ColumnCount(), 4);
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(list.Cell(row, column), rows[row][column]) << "row " << row << " column " << column;
    const int widths[] = {141, 90, 140, 200};
    const int formats[] = {LVCFMT_CENTER, LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_LEFT};
    for (int column = 0; column < 4; ++column)
    {
        EXPECT_EQ(list.ColumnWidth(column), widths[column]) << column;
        EXPECT_EQ(list.ColumnFormat(column), formats[column]) << column;
    }
    EXPECT_TRUE(list.Style() & LVS_NOCOLUMNHEADER);
    EXPECT_EQ(list.ExtendedStyle() & 0x21, 0x21u) << "grid lines and full-row select";
    EXPECT_EQ(list.TextColor(), 0x69491Fu);
    EXPECT_EQ(list.BackgroundColor(), 0xFFFFFFu);

    EXPECT_EQ(WindowText(GetDlgItem(page, IDC_MALWARE_PROG_VERSION)), "1.2.3") << "the first five characters";
    EXPECT_EQ(WindowText(GetDlgItem(page, IDC_MALWARE_ENGINE_VERSION)), "3.14 (2026-12-10)") << "from character 12 on";
    EXPECT_EQ(WindowText(GetDlgItem(page, IDC_MALWARE_MORE)), "...More");
    // Red versions and a blue link on their light fields.
    for (int id : {IDC_MALWARE_PROG_VERSION, IDC_MALWARE_ENGINE_VERSION})
    {
        EXPECT_EQ(FieldColour(GetDlgItem(page, id)), 0xF3E6DCu) << id;
        EXPECT_TRUE(ShowsColour(GetDlgItem(page, id), 0x0000FF)) << id;
    }
    EXPECT_EQ(FieldColour(GetDlgItem(page, IDC_MALWARE_MORE)), 0xF5E8DFu);
    EXPECT_TRUE(ShowsColour(GetDlgItem(page, IDC_MALWARE_MORE), 0xFF0000));
    // The demo's flags 1 to 3 are 1, 1, 0.
    EXPECT_TRUE(Checked(page, IDC_MALWARE_FLAG1));
    EXPECT_TRUE(Checked(page, IDC_MALWARE_FLAG2));
    EXPECT_FALSE(Checked(page, IDC_MALWARE_FLAG3));
    driver.Screenshot("pages-malware-updates");
    EXPECT_TRUE(driver.Close());

    // A version of twelve characters or fewer leaves the engine label empty.
    WriteRegText(HKEY_CURRENT_USER, ZelkoKey, "ENGINE_VER", "KWZ Engine v");
    DeleteRegValue(HKEY_CURRENT_USER, ZelkoKey, "PROG_VER");
    MainWindowDriver second;
    Open(second, "");
    EXPECT_EQ(WindowText(GetDlgItem(second.Page(1), IDC_MALWARE_ENGINE_VERSION)), "");
    EXPECT_EQ(WindowText(GetDlgItem(second.Page(1), IDC_MALWARE_PROG_VERSION)), "");
    EXPECT_TRUE(second.Close());
}

// A delivered "vellmar.xdb" becomes "vellmar01.xdb" when that is absent, and the scan
// dialog opens; with both present both stay.
TEST_F(Pages, ScanPlacesDeliveredSignatures)
{
    fs::path db = fs::path(m_dir) / "db";
    struct Case
    {
        const char* label;
        bool currentPresent;
        bool deliveredAfter;
    } cases[] = {
        {"only the delivered file", false, false},
        {"both files", true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        fs::copy_file(db / "vellmar01.xdb", db / "vellmar.xdb", fs::copy_options::overwrite_existing);
        if (!c.currentPresent)
            fs::remove(db / "vellmar01.xdb");
        MainWindowDriver driver;
        Open(driver, "");
        driver.PressOnPage(1, IDC_MALWARE_SCAN);
        HWND scan = MainWindowDriver::WaitForDialog(nullptr, 20000);
        ASSERT_NE(scan, nullptr) << "no scan dialog";
        // Found as soon as it exists, which is before the modal loop disables its owner.
        EXPECT_TRUE(PollUntil([&] { return !IsWindowEnabled(driver.Window()); }, std::chrono::seconds(5)))
            << "the scan dialog is modal";
        EXPECT_TRUE(fs::exists(db / "vellmar01.xdb"));
        EXPECT_EQ(fs::exists(db / "vellmar.xdb"), c.deliveredAfter);
        if (!c.currentPresent)
            driver.Screenshot("pages-scan-dialog-open");
        PostMessageA(scan, WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(WaitUntil(
            [&] {
                // The scan may have ended first: its summary box then waits for an answer.
                if (HWND box = MainWindowDriver::WaitForBox(nullptr, 0))
                    MainWindowDriver::Answer(box);
                return !IsWindow(scan);
            },
            std::chrono::milliseconds(30000), std::chrono::milliseconds(100)))
            << "the scan dialog stays";
        EXPECT_TRUE(driver.Close());
        std::error_code ignored;
        fs::remove(db / "vellmar.xdb", ignored);
    }
}

// The malware page's apply stores flags 1 to 3 (never the Run value) and confirms; with
// 1039 checked this instance closes with its housekeeping and a new one opens.
TEST_F(Pages, MalwareApplyAndRestart)
{
    WriteRegText(HKEY_LOCAL_MACHINE, RunKey, "ZELKO", "kept by the malware page");
    MainWindowDriver driver;
    Open(driver, "");
    HWND page = driver.Page(1);
    ASSERT_NE(page, nullptr);
    SetChecked(page, IDC_MALWARE_FLAG1, false);
    driver.Press(IDC_MAIN_APPLY);
    EXPECT_EQ(AnswerBox(driver, "pages-malware-applied"), MalwareApplied);
    std::string init, run;
    EXPECT_TRUE(ReadText(HKEY_CURRENT_USER, ZelkoKey, "INIT", init));
    EXPECT_EQ(init, "01010101") << "demo flags with flag 1 cleared";
    EXPECT_TRUE(ReadText(HKEY_LOCAL_MACHINE, RunKey, "ZELKO", run));
    EXPECT_EQ(run, "kept by the malware page");
    MainWindowDriver::Settle(1500);
    EXPECT_TRUE(driver.Running()) << "1039 was not checked";

    MainWindowDriver next;
    ApplyMalwareFlagsWithRestart(driver, next, "pages-malware-restarted");

    // The new instance loaded what the apply saved.
    next.Press(IDC_MAIN_TAB_MALWARE);
    ASSERT_TRUE(next.WaitForView({1}, {IDC_MAIN_TAB_MALWARE}));
    page = next.Page(1);
    EXPECT_FALSE(Checked(page, IDC_MALWARE_FLAG1));
    EXPECT_FALSE(Checked(page, IDC_MALWARE_FLAG2));
    EXPECT_TRUE(Checked(page, IDC_MALWARE_FLAG3));
    EXPECT_TRUE(next.Close());
}

// The settings page's apply with 1037 and 1039 checked and 1038 cleared over flags 1 to
// 4 and 8 of 0, 0, 1, 1, 0: INIT "00111010", the Run value, the start pages and the
// confirmation; then the restart, and the new instance shows what was saved.
TEST_F(Pages, SettingsApplyAndRestart)
{
    // Flags 1 to 4 as the example has them: only the malware page sets flag 3, and
    // setting it restarts.
    MainWindowDriver first, driver;
    Open(first, "");
    ApplyMalwareFlagsWithRestart(first, driver, "pages-settings-first-restart");
    if (HasFatalFailure())
        return;

    driver.Press(IDC_MAIN_TAB_SETTINGS);
    ASSERT_TRUE(driver.WaitForView({4}, {IDC_MAIN_TAB_SETTINGS}));
    HWND page = driver.Page(4);
    EXPECT_EQ(WindowText(GetDlgItem(page, IDC_SET_START_PAGE)), "about:blank") << "the demo's start page";
    EXPECT_FALSE(Checked(page, IDC_SET_FLAG5));
    EXPECT_TRUE(Checked(page, IDC_SET_FLAG6));
    EXPECT_FALSE(Checked(page, IDC_SET_FLAG7));
    EXPECT_TRUE(Checked(page, IDC_SET_RADIO_ON)) << "flag 8 is 1 in the demo";
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, IDC_SET_RADIO_ON)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_SET_RADIO_OFF)));
    driver.Screenshot("pages-settings-loaded");

    const std::string address = "http://127.0.0.1:8080/it's-home";
    SetText(GetDlgItem(page, IDC_SET_START_PAGE), address);
    SetChecked(page, IDC_SET_FLAG5, true);
    SetChecked(page, IDC_SET_FLAG6, false);
    SetChecked(page, IDC_SET_FLAG7, true);
    SetChecked(page, IDC_SET_RADIO_ON, false);  // the hidden pair: flag 8 = 0
    SetChecked(page, IDC_SET_RADIO_OFF, true);
    PlantMarker();
    driver.Screenshot("pages-settings-before-apply");
    driver.Press(IDC_MAIN_APPLY);
    EXPECT_EQ(AnswerBox(driver, "pages-settings-applied"), SettingsApplied);

    std::string init, start, browser, run;
    EXPECT_TRUE(ReadText(HKEY_CURRENT_USER, ZelkoKey, "INIT", init));
    EXPECT_EQ(init, "00111010");
    EXPECT_TRUE(ReadText(HKEY_CURRENT_USER, ZelkoKey, "START", start));
    EXPECT_EQ(start, address);
    EXPECT_TRUE(ReadText(HKEY_CURRENT_USER, BrowserMainKey, "Start Page", browser));
    EXPECT_EQ(browser, address);
    EXPECT_TRUE(ReadText(HKEY_LOCAL_MACHINE, RunKey, "ZELKO", run));
    std::string dir = m_dir;
    for (char& ch : dir)
        if (ch == '/')
            ch = '\\';
    EXPECT_EQ(run, "\"" + dir + "\\KWZMain.exe\" /boot");
    MainWindowDriver third;
    ExpectRestart(driver, third, "pages-settings-restarted");
    if (HasFatalFailure())
        return;

    // The new instance loaded the record that was saved; clearing 1037 removes the Run value.
    third.Press(IDC_MAIN_TAB_SETTINGS);
    ASSERT_TRUE(third.WaitForView({4}, {IDC_MAIN_TAB_SETTINGS}));
    page = third.Page(4);
    EXPECT_EQ(WindowText(GetDlgItem(page, IDC_SET_START_PAGE)), address);
    EXPECT_TRUE(Checked(page, IDC_SET_FLAG5));
    EXPECT_FALSE(Checked(page, IDC_SET_FLAG6));
    EXPECT_TRUE(Checked(page, IDC_SET_FLAG7));
    EXPECT_TRUE(Checked(page, IDC_SET_RADIO_OFF));
    EXPECT_FALSE(Checked(page, IDC_SET_RADIO_ON));
    third.Screenshot("pages-settings-reloaded");
    SetChecked(page, IDC_SET_FLAG5, false);
    SetChecked(page, IDC_SET_FLAG7, false);
    third.Press(IDC_MAIN_APPLY);
    EXPECT_EQ(AnswerBox(third, nullptr), SettingsApplied);
    EXPECT_FALSE(ReadText(HKEY_LOCAL_MACHINE, RunKey, "ZELKO", run)) << "the Run value stays";
    EXPECT_TRUE(ReadText(HKEY_CURRENT_USER, ZelkoKey, "INIT", init));
    EXPECT_EQ(init, "00110000");
    EXPECT_TRUE(third.Close());
}

// A start page the record cannot hold is refused whole: nothing is applied, the edit
// keeps the text.
TEST_F(Pages, OverlongStartPageIsRefused)
{
    DeleteRegValue(HKEY_CURRENT_USER, ZelkoKey, "START");
    MainWindowDriver driver;
    Open(driver, "4");
    HWND page = driver.Page(4);
    ASSERT_NE(page, nullptr);
    std::string address = "http://127.0.0.1/" + std::string(120, 'a');
    SetText(GetDlgItem(page, IDC_SET_START_PAGE), address);
    driver.Press(IDC_MAIN_APPLY);
    HWND box = MainWindowDriver::WaitForBox("ZELKO", 10000);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(MainWindowDriver::BoxText(box).find("너무 깁니다"), std::string::npos) << MainWindowDriver::BoxText(box);
    driver.Screenshot("pages-settings-start-page-too-long");
    MainWindowDriver::Answer(box);
    EXPECT_EQ(MainWindowDriver::WaitForBox("ZELKO", 1000), nullptr) << "no confirmation after the refusal";
    std::string start;
    EXPECT_FALSE(ReadText(HKEY_CURRENT_USER, ZelkoKey, "START", start));
    EXPECT_EQ(WindowText(GetDlgItem(page, IDC_SET_START_PAGE)), address);
    EXPECT_TRUE(driver.Close());
}

// Without conf.xdb each read says so and the list stays empty; an apply still writes
// the registry and confirms, and creates no container.
TEST_F(Pages, MissingDatabase)
{
    const std::string missing = "DataBase 파일이 존재하지 않습니다. 확인하고 다시 시도해 주십시오.";
    fs::path conf = fs::path(m_dir) / "db" / "conf.xdb";
    fs::remove(conf);
    MainWindowDriver driver;
    ASSERT_TRUE(driver.Start(m_dir, ""));
    // The start's boxes come before the window shows.
    std::vector<std::string> boxes;
    PollUntil(
        [&] {
            if (driver.WaitForWindow(300) || !driver.Running())
                return true;
            if (HWND box = MainWindowDriver::WaitForBox(nullptr, 300))
            {
                boxes.push_back(MainWindowDriver::BoxText(box));
                MainWindowDriver::Answer(box);
            }
            return false;
        },
        std::chrono::milliseconds(30000), std::chrono::milliseconds(0));
    ASSERT_NE(driver.Window(), nullptr);
    EXPECT_EQ(boxes, std::vector<std::string>(2, missing)) << "the settings and the update list";
    HWND page = driver.Page(1);
    RemoteListView list(GetDlgItem(page, IDC_MALWARE_UPDATES));
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_FALSE(Checked(page, IDC_MALWARE_FLAG1)) << "the record keeps its zero values";
    driver.Screenshot("pages-malware-without-conf");

    SetChecked(page, IDC_MALWARE_FLAG1, true);
    driver.Press(IDC_MAIN_APPLY);
    HWND box = MainWindowDriver::WaitForBox(nullptr, 10000);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MainWindowDriver::BoxText(box), missing) << "the save";
    MainWindowDriver::Answer(box);
    EXPECT_EQ(AnswerBox(driver, nullptr), MalwareApplied);
    std::string init;
    EXPECT_TRUE(ReadText(HKEY_CURRENT_USER, ZelkoKey, "INIT", init));
    EXPECT_EQ(init, "10000000");
    EXPECT_FALSE(fs::exists(conf));
    EXPECT_TRUE(driver.Close());
}
