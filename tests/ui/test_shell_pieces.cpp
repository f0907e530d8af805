/*
 * Covers two shell pieces: DeleteFilesMatching, which removes the files directly inside a folder
 * that match a wildcard, and the home page that hosts the browser control. The deletion tests
 * build files in a scratch folder and check which ones survive. The home-page tests run inside the
 * shared UI test host. One points the program directory at a scratch install with its own settings
 * file and inspects the created page; the other makes the browser host window on a thread without
 * COM and checks the fallback drawing.
 */
#include "tests/ui/UiTestHost.h"

#include "platform/DeleteFilesMatching.h"
#include "platform/ProgramDir.h"
#include "res/PageIds.h"
#include "store/InstallSettings.h"
#include "ui/BrowserHost.h"
#include "ui/GdiObjects.h"
#include "ui/HomePage.h"

#include "tests/kit/ScratchDir.h"
#include "tests/kit/Files.h"

#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {
// Creates any missing parent folders first, so that names with a folder part such as
// sub.gdb/inner.gdb work, then writes one byte.
void Touch(const std::string& path)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << "x";
}

using HomePage = UiTest;
}

TEST(DeleteFilesMatching, RemovesMatchingFilesOnly)
{
    ScratchDir dir;
    // b.GDB checks that matching ignores case, and sub.gdb is a folder whose name matches the
    // pattern.
    for (const char* name : {"a.gdb", "b.GDB", "c.txt", "d.gdb.txt", "sub.gdb/inner.gdb"})
        Touch(dir.File(name));
    DeleteFilesMatching(dir.Path().c_str(), "*.gdb");
    EXPECT_FALSE(FileExists(dir.File("a.gdb")));
    EXPECT_FALSE(FileExists(dir.File("b.GDB")));
    EXPECT_TRUE(FileExists(dir.File("c.txt")));
    EXPECT_TRUE(FileExists(dir.File("d.gdb.txt")));
    EXPECT_TRUE(FileExists(dir.File("sub.gdb/inner.gdb"))) << "folders and their contents stay";

    DeleteFilesMatching(dir.Path().c_str(), "*.*");
    EXPECT_FALSE(FileExists(dir.File("c.txt")));
    EXPECT_FALSE(FileExists(dir.File("d.gdb.txt")));
    EXPECT_TRUE(FileExists(dir.File("sub.gdb")));

    // Both a folder that does not exist and an empty path must return quietly.
    DeleteFilesMatching(dir.File("missing").c_str(), "*.*");  // nothing to do, no failure
    DeleteFilesMatching("", "*.*");
}

TEST(DeleteFilesMatching, SkipsFilesInUse)
{
    ScratchDir dir;
    Touch(dir.File("held.new"));
    Touch(dir.File("free.new"));
    // A share mode of 0 keeps others from opening the file, so deleting it fails while this handle
    // is open; the other matching file must still be deleted.
    HANDLE held = CreateFileA(dir.File("held.new").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    DeleteFilesMatching(dir.Path().c_str(), "*.new");
    EXPECT_TRUE(FileExists(dir.File("held.new")));
    EXPECT_FALSE(FileExists(dir.File("free.new")));
    CloseHandle(held);
}

// The home page embeds the browser where the template puts it and sends it to the
// vendor's downloads page; creating the page never blocks.
TEST_F(HomePage, EmbedsTheBrowserAndNavigates)
{
    ScratchDir install;
    std::ofstream(install.File("KWZMain.ini"), std::ios::binary)
        << "[Install]\r\nSealKeyText=MyCBTC/1BMUDWPRqGFTjLkEYV4KU5B\r\nVendorSite=http://127.0.0.1:9\r\n"
           "WhoisServer=127.0.0.1\r\nWhoisServerName=w.invalid\r\nProviderDomain=p.invalid\r\n";
    char saved[256];
    // ProgramDir is global, so its old value is copied before the page is pointed at the scratch
    // install, and restored at the end.
    strcpy(saved, ProgramDir);
    ASSERT_TRUE(SetProgramDir(install.Path().c_str()));
    InstallSettings settings;
    std::string why;
    ASSERT_TRUE(CurrentInstallSettings(settings, &why)) << why;

    BoxRecorder boxes;
    CHomePage page;
    DWORD start = GetTickCount();
    ASSERT_TRUE(page.Create(host));
    ShowWindow(page.GetSafeHwnd(), SW_SHOW);
    Pump();
    // Creating and pumping the page must finish within 10 seconds, however the configured site
    // answers.
    EXPECT_LT(GetTickCount() - start, 10000u);
    HWND browser = page.Item(CHomePage::BrowserId);
    ASSERT_NE(browser, nullptr);
    char cls[64] = {};
    GetClassNameA(browser, cls, sizeof(cls));
    EXPECT_STREQ(cls, BrowserHostClassName);
    // The start address is the VendorSite entry from the settings file with a fixed path appended.
    EXPECT_EQ(page.StartAddress(), "http://127.0.0.1:9/pds/pds.html");
    EXPECT_EQ(page.Browser().GetSafeHwnd(), browser);
    // These are the browser's template rectangle in dialog units, converted to pixels so its size
    // can be compared with the window's.
    RECT unit = {34, 104, 34 + 382, 104 + 116};
    MapDialogRect(page.GetSafeHwnd(), &unit);
    RECT rect;
    GetWindowRect(browser, &rect);
    EXPECT_EQ(rect.right - rect.left, unit.right - unit.left);
    EXPECT_EQ(rect.bottom - rect.top, unit.bottom - unit.top);
    EXPECT_TRUE(page.SkinButton(IDC_HOME_HWINFO) != nullptr);
    EXPECT_TRUE(boxes.empty());

    // A local page, as the optimizer's progress pages use it: returns whatever the control says.
    page.Browser().Navigate("file:///Z:/nonexistent/00.htm", nullptr, nullptr, nullptr, nullptr);
    Pump();
    SetProgramDir(saved);
}

// Without COM the control cannot be created: the area shows the plain notice.
TEST_F(HomePage, PlainNoticeWhenTheControlCannotBeCreated)
{
    bool live = true;
    int inked = 0;
    // The flag and the counter are captured by reference and read only after join.
    std::thread worker([&] {
        // This thread never initialises COM, so the control cannot be made here.
        RegisterBrowserHostClass();
        HWND hwnd = CreateWindowExA(0, BrowserHostClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 60, nullptr, nullptr,
                                    GetModuleHandleA(nullptr), nullptr);
        live = BrowserHostIsLive(hwnd);
        IDispatch* dispatch = BrowserHostDispatch(hwnd);
        EXPECT_EQ(dispatch, nullptr);
        MemoryDc dc(nullptr, 300, 60);
        // The paint message is sent directly. The window's pixels are then copied into the memory
        // bitmap, where every pixel that is not white counts as ink.
        SendMessageA(hwnd, WM_PAINT, 0, 0);
        HDC window = GetDC(hwnd);
        BitBlt(dc.dc, 0, 0, 300, 60, window, 0, 0, SRCCOPY);
        ReleaseDC(hwnd, window);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 300; ++x)
                inked += GetPixel(dc.dc, x, y) != RGB(255, 255, 255);
        DestroyWindow(hwnd);
    });
    worker.join();
    EXPECT_FALSE(live);
    EXPECT_GT(inked, 20) << "the notice text is drawn";
}
