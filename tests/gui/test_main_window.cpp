#include "tests/gui/MainWindowDriver.h"
#include "tests/gui/RealInput.h"
#include "tests/kit/SandboxInstallation.h"
#include "tests/kit/WaitUntil.h"

#include "app/AppTexts.h"
#include "platform/ShellFolders.h"
#include "res/MainDlgIds.h"
#include "res/PageIds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {
// A copy of the demo installation with the freshly built program, shared by the tests.
class MainWindow : public testing::Test
{
protected:
    static void SetUpTestSuite() { s_dir = MakeSandboxInstallation("gui-install"); }
    static void TearDownTestSuite()
    {
        std::error_code ignored;
        fs::remove_all(s_dir, ignored);
    }

    void Open(MainWindowDriver& driver, const std::string& arguments)
    {
        ASSERT_TRUE(driver.Start(s_dir, arguments));
        ASSERT_TRUE(driver.WaitForWindow()) << "no main window for \"" << arguments << "\"";
        // The template's 467 x 333 dialog units in the dialog font give the 701 x 500
        // skin; any other size means the font substitute of the prefix is missing.
        RECT outer{};
        ASSERT_TRUE(GetWindowRect(driver.Window(), &outer));
        EXPECT_EQ(outer.right - outer.left, 701) << "main window width";
        EXPECT_EQ(outer.bottom - outer.top, 500) << "main window height";
    }

    static std::string s_dir;
};
std::string MainWindow::s_dir;

void Touch(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path.string()) << "x";
}
}

// Each page number of the command line: which page shows and which tab is marked.
TEST_F(MainWindow, CommandLinePageNumbers)
{
    struct Case
    {
        const char* arguments;
        int page;
        int tab;
        const char* shot;
    } cases[] = {
        {"", 1, IDC_MAIN_TAB_MALWARE, "page1-malware"},
        {"2", 2, IDC_MAIN_TAB_OPTIMIZE, "page2-optimize"},
        {"3", 3, IDC_MAIN_TAB_HOME, "page3-home"},
        {"4", 4, IDC_MAIN_TAB_SETTINGS, "page4-settings"},
        {"5", 0, IDC_MAIN_TAB_UPDATE, "page5-update-tab"},
        {"/boot", 0, 0, "boot-no-page"},
        {"0", 0, 0, nullptr},
        {"7", 0, 0, nullptr},
        {"-1", 0, 0, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("arguments \"") + c.arguments + "\"");
        MainWindowDriver driver;
        Open(driver, c.arguments);
        std::set<int> pages = driver.VisiblePages();
        std::set<int> tabs = driver.SelectedTabs();
        EXPECT_EQ(pages, c.page ? std::set<int>{c.page} : std::set<int>{});
        EXPECT_EQ(tabs, c.tab ? std::set<int>{c.tab} : std::set<int>{});
        if (c.shot)
            driver.Screenshot(c.shot);
        if (c.tab == IDC_MAIN_TAB_UPDATE)
        {
            // The marked look-alike tab ignores clicks: the live update does not start.
            driver.Click(GetDlgItem(driver.Window(), IDC_MAIN_TAB_UPDATE));
            EXPECT_EQ(MainWindowDriver::WaitForBox(LaunchFailedCaption, 1500), nullptr);
        }
        if (!c.page)
        {
            driver.Press(IDC_MAIN_TAB_HOME);
            driver.WaitForView({3}, {IDC_MAIN_TAB_HOME});
            EXPECT_EQ(driver.VisiblePages(), std::set<int>{3});
            EXPECT_EQ(driver.SelectedTabs(), std::set<int>{IDC_MAIN_TAB_HOME});
        }
        EXPECT_TRUE(driver.Close());
    }
}

TEST_F(MainWindow, TabsSwitchPages)
{
    MainWindowDriver driver;
    Open(driver, "");
    struct Step
    {
        int tab;
        int page;
    } steps[] = {{IDC_MAIN_TAB_OPTIMIZE, 2},
                 {IDC_MAIN_TAB_HOME, 3},
                 {IDC_MAIN_TAB_SETTINGS, 4},
                 {IDC_MAIN_TAB_MALWARE, 1},
                 {IDC_MAIN_TAB_MALWARE, 1}};
    for (const Step& s : steps)
    {
        driver.Press(s.tab);
        driver.WaitForView({s.page}, {s.tab});
        EXPECT_EQ(driver.VisiblePages(), std::set<int>{s.page}) << s.tab;
        EXPECT_EQ(driver.SelectedTabs(), std::set<int>{s.tab}) << s.tab;
    }
    // A mouse click on the tab that the last switch selected changes nothing: the page,
    // the selected faces and the keyboard focus stay (a button that took the click would
    // take the focus). The same click on a tab that is not selected switches.
    HWND optimizeTab = GetDlgItem(driver.Window(), IDC_MAIN_TAB_OPTIMIZE);
    driver.Press(IDC_MAIN_TAB_OPTIMIZE);
    driver.WaitForView({2}, {IDC_MAIN_TAB_OPTIMIZE});
    ASSERT_EQ(driver.SelectedTabs(), std::set<int>{IDC_MAIN_TAB_OPTIMIZE});
    DWORD uiThread = GetWindowThreadProcessId(driver.Window(), nullptr);
    auto focus = [uiThread] {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        return GetGUIThreadInfo(uiThread, &info) ? info.hwndFocus : nullptr;
    };
    HWND focusBefore = focus();
    ASSERT_NE(focusBefore, optimizeTab);
    int faceBefore = driver.TabBrightness(IDC_MAIN_TAB_OPTIMIZE);
    driver.Click(optimizeTab);
    MainWindowDriver::Settle();
    EXPECT_EQ(driver.VisiblePages(), std::set<int>{2});
    EXPECT_EQ(driver.SelectedTabs(), std::set<int>{IDC_MAIN_TAB_OPTIMIZE});
    EXPECT_EQ(driver.TabBrightness(IDC_MAIN_TAB_OPTIMIZE), faceBefore);
    EXPECT_EQ(focus(), focusBefore) << "the selected tab took the click";
    EXPECT_EQ(MainWindowDriver::WaitForBox(nullptr, 500), nullptr);
    driver.Click(GetDlgItem(driver.Window(), IDC_MAIN_TAB_MALWARE));
    driver.WaitForView({1}, {IDC_MAIN_TAB_MALWARE});
    EXPECT_EQ(driver.VisiblePages(), std::set<int>{1});
    EXPECT_EQ(driver.SelectedTabs(), std::set<int>{IDC_MAIN_TAB_MALWARE});

    // Home page: apply does nothing.
    driver.Press(IDC_MAIN_TAB_HOME);
    driver.WaitForView({3}, {IDC_MAIN_TAB_HOME});
    driver.Press(IDC_MAIN_APPLY);
    EXPECT_EQ(MainWindowDriver::WaitForBox(nullptr, 1000), nullptr);
    EXPECT_EQ(driver.VisiblePages(), std::set<int>{3});

    // Live update: its tab is marked, the page stays, and the missing program is reported once.
    driver.Press(IDC_MAIN_TAB_UPDATE);
    HWND box = MainWindowDriver::WaitForBox(LaunchFailedCaption, 5000);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MainWindowDriver::BoxText(box), LaunchFailedText);
    driver.Screenshot("live-update-missing");
    MainWindowDriver::Answer(box);
    EXPECT_EQ(MainWindowDriver::WaitForBox(LaunchFailedCaption, 1000), nullptr);
    MainWindowDriver::Settle();
    EXPECT_EQ(driver.VisiblePages(), std::set<int>{3});
    EXPECT_EQ(driver.SelectedTabs(), std::set<int>{IDC_MAIN_TAB_UPDATE});
    // The visible page's own tab is still the current page: nothing happens.
    driver.Press(IDC_MAIN_TAB_HOME);
    MainWindowDriver::Settle();
    EXPECT_EQ(driver.SelectedTabs(), std::set<int>{IDC_MAIN_TAB_UPDATE});
    driver.Press(IDC_MAIN_TAB_SETTINGS);
    driver.WaitForView({4}, {IDC_MAIN_TAB_SETTINGS});
    EXPECT_EQ(driver.VisiblePages(), std::set<int>{4});
    EXPECT_EQ(driver.SelectedTabs(), std::set<int>{IDC_MAIN_TAB_SETTINGS});
    EXPECT_TRUE(driver.Close());
}

// The mouse resting on a tab shows its mouse-over face; leaving brings the normal one back.
TEST_F(MainWindow, HoverShowsTheMouseOverFace)
{
    MainWindowDriver driver;
    Open(driver, "");
    RECT window, tab;
    GetWindowRect(driver.Window(), &window);
    GetWindowRect(GetDlgItem(driver.Window(), IDC_MAIN_TAB_OPTIMIZE), &tab);
    SetCursorPos(window.left + 30, window.bottom - 15);
    MainWindowDriver::Settle();
    int normal = driver.TabBrightness(IDC_MAIN_TAB_OPTIMIZE);
    SetCursorPos(tab.left + 20, tab.top + 10);
    MainWindowDriver::Settle(300);
    SetCursorPos(tab.left + 22, tab.top + 11);  // a move inside arms the hover tracking
    MainWindowDriver::Settle();
    int hover = driver.TabBrightness(IDC_MAIN_TAB_OPTIMIZE);
    EXPECT_GT(hover, normal + 15) << "mouse-over face";
    driver.Screenshot("tab-hover");
    SetCursorPos(window.left + 30, window.bottom - 15);
    MainWindowDriver::Settle();
    EXPECT_EQ(driver.TabBrightness(IDC_MAIN_TAB_OPTIMIZE), normal) << "normal face after leaving";
    EXPECT_EQ(driver.SelectedTabs(), std::set<int>{IDC_MAIN_TAB_MALWARE});
    EXPECT_TRUE(driver.Close());
}

TEST_F(MainWindow, ReturnAndEscapeNeverClose)
{
    MainWindowDriver driver;
    Open(driver, "");
    HWND targets[] = {driver.Window(), GetDlgItem(driver.Window(), IDC_MAIN_TAB_MALWARE), driver.Page(1),
                      GetDlgItem(driver.Page(1), IDC_MALWARE_FLAG1)};
    for (HWND target : targets)
    {
        ASSERT_NE(target, nullptr);
        driver.Key(target, VK_RETURN);
        driver.Key(target, VK_ESCAPE);
    }
    MainWindowDriver::Settle(1500);
    EXPECT_TRUE(driver.Running());
    EXPECT_TRUE(IsWindowVisible(driver.Window()));
    EXPECT_EQ(driver.VisiblePages(), std::set<int>{1});
    EXPECT_EQ(MainWindowDriver::WaitForBox(nullptr, 200), nullptr);
    EXPECT_TRUE(driver.Close());
}

// The window is dragged by its background, not by its buttons; pages do not drag.
TEST_F(MainWindow, DraggedByTheBackground)
{
    MainWindowDriver driver;
    Open(driver, "");
    RECT window;
    GetWindowRect(driver.Window(), &window);
    LRESULT background =
        SendMessageA(driver.Window(), WM_NCHITTEST, 0, MAKELPARAM(window.left + 30, window.bottom - 20));
    EXPECT_EQ(background, HTCAPTION);
    HWND tab = GetDlgItem(driver.Window(), IDC_MAIN_TAB_OPTIMIZE);
    RECT tabRect;
    GetWindowRect(tab, &tabRect);
    POINT inside = {tabRect.left + 5, tabRect.top + 5};
    EXPECT_EQ(WindowFromPoint(inside), tab);
    EXPECT_EQ(SendMessageA(tab, WM_NCHITTEST, 0, MAKELPARAM(inside.x, inside.y)), HTCLIENT);

    // A real drag by a background point moves the window: the pointer of the display,
    // which the window manager follows once the program hands it the move.
    POINT grab = {window.left + 30, window.bottom - 15};
    ASSERT_TRUE(realinput::Drag(grab, {grab.x + 40, grab.y + 24}));
    RECT moved;
    PollUntil(
        [&] {
            MainWindowDriver::Settle(100);
            GetWindowRect(driver.Window(), &moved);
            return moved.left != window.left;
        },
        std::chrono::milliseconds(5000), std::chrono::milliseconds(0));
    EXPECT_EQ(moved.left - window.left, 40);
    EXPECT_EQ(moved.top - window.top, 24);
    GetWindowRect(tab, &tabRect);

    // Pressing a button and moving does not drag.
    POINT press = {tabRect.left + 10, tabRect.top + 10};
    ASSERT_TRUE(realinput::Drag(press, {press.x + 40, press.y + 40}));
    MainWindowDriver::Settle();
    RECT still;
    GetWindowRect(driver.Window(), &still);
    EXPECT_TRUE(EqualRect(&still, &moved));

    // Every page covers exactly the page area, the hidden placeholder 108.
    HWND area = GetDlgItem(driver.Window(), IDC_MAIN_PAGE_AREA);
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(IsWindowVisible(area));
    RECT expected;
    GetWindowRect(area, &expected);
    for (int n = 1; n <= 4; ++n)
    {
        RECT page;
        ASSERT_TRUE(GetWindowRect(driver.Page(n), &page)) << n;
        EXPECT_TRUE(EqualRect(&page, &expected)) << n;
    }
    // The outline is rounded: the corner pixel lies outside the window region.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(GetWindowRgn(driver.Window(), region), ERROR);
    EXPECT_FALSE(PtInRegion(region, 0, 0));
    EXPECT_TRUE(PtInRegion(region, 20, 20));
    DeleteObject(region);
    EXPECT_TRUE(driver.Close());
}

TEST_F(MainWindow, SecondStartRestoresTheFirst)
{
    MainWindowDriver driver;
    Open(driver, "");
    driver.Press(IDC_MAIN_MINIMIZE);
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(driver.Window()) != FALSE; }, std::chrono::milliseconds(5000)));

    MainWindowDriver second;
    ASSERT_TRUE(second.Start(s_dir, "3"));
    ASSERT_TRUE(second.WaitForExit(10000)) << "the second process stays";
    DWORD code = 1;
    GetExitCodeProcess(second.Process(), &code);
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(WaitUntil([&] { return !IsIconic(driver.Window()); }, std::chrono::milliseconds(5000)));
    EXPECT_EQ(CountMainWindows(), 1);
    MainWindowDriver::Settle();
    EXPECT_EQ(driver.VisiblePages(), std::set<int>{1}) << "the first keeps its page";
    EXPECT_TRUE(driver.Close());
}

// Header buttons whose sibling program is not installed say so once and change nothing.
TEST_F(MainWindow, HeaderButtonsWithoutTheirPrograms)
{
    MainWindowDriver driver;
    Open(driver, "");
    struct Case
    {
        int page;
        int control;
    } cases[] = {
        {0, IDC_MAIN_TASK_MANAGER}, {1, IDC_MALWARE_REPORT}, {1, IDC_MALWARE_MAIL}, {2, IDC_OPT_START_PROGRAMS},
        {2, IDC_OPT_REPORT},        {3, IDC_HOME_HWINFO},    {3, IDC_HOME_MAIL},    {4, IDC_SET_BLOCK_LIST},
        {4, IDC_SET_REPORT},        {4, IDC_SET_MAIL},
    };
    // The tab that shows page N (1 to 4).
    const int tabs[] = {0, IDC_MAIN_TAB_MALWARE, IDC_MAIN_TAB_OPTIMIZE, IDC_MAIN_TAB_HOME, IDC_MAIN_TAB_SETTINGS};
    int shown = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.control);
        if (c.page && c.page != shown)
        {
            driver.Press(tabs[c.page]);
            driver.WaitForView({c.page}, {tabs[c.page]});
            shown = c.page;
        }
        if (c.page)
            driver.PressOnPage(c.page, c.control);
        else
            driver.Press(c.control);
        HWND box = MainWindowDriver::WaitForBox(LaunchFailedCaption, 5000);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(MainWindowDriver::BoxText(box), LaunchFailedText);
        if (c.control == IDC_HOME_HWINFO && c.page == 3)
            driver.Screenshot("home-hardware-info-missing");
        MainWindowDriver::Answer(box);
        EXPECT_EQ(MainWindowDriver::WaitForBox(LaunchFailedCaption, 800), nullptr) << "a second box";
        EXPECT_EQ(driver.VisiblePages(), std::set<int>{shown});
    }
    EXPECT_TRUE(driver.Close());
}

TEST_F(MainWindow, CloseRemovesWorkingFiles)
{
    fs::path dir = s_dir;
    fs::path cache = InternetCacheFolder();
    ASSERT_FALSE(cache.empty());
    Touch(dir / "temp" / "conf.gdb");
    Touch(dir / "temp" / "TarnockLiveUpdate.exe");
    Touch(dir / "temp" / "kept" / "inner.txt");
    Touch(dir / "db" / "vellmar02.new");
    Touch(cache / "kwz-gui-test.gdb");
    Touch(cache / "kwz-gui-test.txt");

    // Left-overs of interrupted replacements beside containers and backups, and files
    // of other names that start-up must keep.
    const fs::path leftovers[] = {dir / "db" / "conf.xdb.0001abcd00.tmp",
                                  dir / "SystemBackup" / "KWZ_1.xdb.deadbeef07.tmp",
                                  dir / "SystemBackup" / "StartProg" / "StartProg.Dat.0000002a01.tmp"};
    for (const fs::path& path : leftovers)
        Touch(path);
    Touch(dir / "db" / "notes.tmp");

    MainWindowDriver driver;
    Open(driver, "");
    EXPECT_FALSE(fs::exists(cache / "kwz-gui-test.gdb")) << "removed at start";
    for (const fs::path& path : leftovers)
        EXPECT_FALSE(fs::exists(path)) << "removed at start: " << path;
    EXPECT_TRUE(fs::exists(dir / "db" / "notes.tmp"));
    EXPECT_TRUE(fs::exists(dir / "db" / "conf.xdb")) << "containers stay";
    Touch(cache / "kwz-gui-test.gdb");
    ASSERT_TRUE(driver.Close());

    int filesInTemp = 0;
    for (const auto& entry : fs::directory_iterator(dir / "temp"))
        filesInTemp += entry.is_regular_file();
    EXPECT_EQ(filesInTemp, 0);
    EXPECT_TRUE(fs::exists(dir / "temp" / "kept" / "inner.txt")) << "sub-folders stay";
    EXPECT_FALSE(fs::exists(dir / "db" / "vellmar02.new"));
    EXPECT_TRUE(fs::exists(dir / "db" / "conf.xdb"));
    EXPECT_FALSE(fs::exists(cache / "kwz-gui-test.gdb"));
    EXPECT_TRUE(fs::exists(cache / "kwz-gui-test.txt"));
    std::error_code ignored;
    fs::remove(cache / "kwz-gui-test.txt", ignored);
    fs::remove(dir / "db" / "notes.tmp", ignored);
    fs::remove(dir / "SystemBackup" / "StartProg", ignored);  // made above, empty again
    fs::remove_all(dir / "temp" / "kept", ignored);
}
