/*
 * Tests the skinned controls inside the shared UI host: page buttons that take their size and
 * frames from images, a page's keyboard handling, the banded progress control, and the link label.
 * Pages are built from skin tables and created on the host window. Single controls are made as
 * child windows with Child and then subclassed by the control class. Behaviour is driven by
 * sending messages straight to the windows. Drawing is checked by painting into a memory DC and
 * counting exact colour matches.
 */
#include "tests/ui/UiTestHost.h"

#include "res/DialogIds.h"
#include "res/PageIds.h"
#include "res/PopupIds.h"
#include "ui/GdiObjects.h"
#include "ui/LinkStatic.h"
#include "ui/PageDialog.h"
#include "ui/SkinButton.h"
#include "ui/SkinProgressCtrl.h"
#include "update/PageSkins.h"

#include "tests/kit/ScratchDir.h"
#include "tests/kit/Files.h"
#include "tests/kit/WaitUntil.h"

#include <commctrl.h>

#include <fstream>

namespace {
// A page that records the commands it receives.
class RecordingPage : public CPageDialog
{
public:
    explicit RecordingPage(const DialogSkin& skin) : CPageDialog(skin) {}
    std::vector<int> commands;

protected:
    // Records only button clicks, then forwards every command so that the page behaves as it would
    // without the recording.
    bool OnCommand(int id, int code, HWND control) override
    {
        if (code == BN_CLICKED)
            commands.push_back(id);
        return CPageDialog::OnCommand(id, code, control);
    }
};

// Returns the outer window size in pixels, taken from the screen rectangle.
SIZE WindowSize(HWND hwnd)
{
    RECT rect;
    GetWindowRect(hwnd, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

void ClickOn(HWND button)
{
    // Sends a press and a release at client point 4,4 directly to the window, so no real mouse
    // input is involved.
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
}

// Counts the pixels that exactly equal the colour over a half-open area: left and top are
// included, right and bottom are excluded.
int CountPixels(HDC dc, const RECT& area, COLORREF colour)
{
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            n += GetPixel(dc, x, y) == colour;
    return n;
}

using SkinnedPage = UiTest;
using SkinProgress = UiTest;
using LinkLabel = UiTest;
}

// The malware page skins itself from the table: strip-sized scan button with its tooltip,
// bitmap-sized header buttons, and its background.
TEST_F(SkinnedPage, ButtonsTakeTheSizesOfTheirImages)
{
    BoxRecorder boxes;
    RecordingPage page(MalwarePageSkin);
    ASSERT_TRUE(page.Create(host));
    ShowWindow(page.GetSafeHwnd(), SW_SHOW);
    EXPECT_NE(page.Background(), nullptr);
    struct Case
    {
        int id;
        int width, height;
    } cases[] = {{IDC_MALWARE_SCAN, 203, 57},
                 {IDC_PAGE_VENDOR, 16, 16},
                 {IDC_MALWARE_REPORT, 64, 20},
                 {IDC_MALWARE_MAIL, 64, 20}};
    // The expected sizes are image sizes, not template sizes: the scan button takes one frame of
    // its strip, and the header buttons take their bitmaps.
    for (const Case& c : cases)
    {
        SIZE size = WindowSize(page.Item(c.id));
        EXPECT_EQ(size.cx, c.width) << c.id;
        EXPECT_EQ(size.cy, c.height) << c.id;
    }
    // The top-left corner stays where the template put it (279,48 dialog units).
    RECT unit = {279, 48, 0, 0};
    MapDialogRect(page.GetSafeHwnd(), &unit);
    RECT rect;
    GetWindowRect(page.Item(IDC_MALWARE_SCAN), &rect);
    // Turns the screen rectangle into the page's client coordinates, which are the coordinates the
    // mapped dialog units are measured in.
    MapWindowPoints(nullptr, page.GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, unit.left);
    EXPECT_EQ(rect.top, unit.top);
    ASSERT_NE(page.SkinButton(IDC_MALWARE_SCAN), nullptr);
    HWND tip = page.SkinButton(IDC_MALWARE_SCAN)->ToolTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    char text[80] = {};
    TOOLINFOA tool = {};
    // The tool is looked up by the button window, given as both hwnd and uId, and the version 1
    // structure size is enough for TTM_GETTEXTA.
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.hwnd = page.Item(IDC_MALWARE_SCAN);
    tool.uId = reinterpret_cast<UINT_PTR>(page.Item(IDC_MALWARE_SCAN));
    tool.lpszText = text;
    SendMessageA(tip, TTM_GETTEXTA, sizeof(text), reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, "무료 악성코드 검색 및 치료");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SkinnedPage, ButtonFramesFollowMouseAndSelection)
{
    RecordingPage page(MalwarePageSkin);
    ASSERT_TRUE(page.Create(host));
    CSkinButton* button = page.SkinButton(IDC_MALWARE_SCAN);
    HWND hwnd = button->GetSafeHwnd();
    // Frame 0 is the resting image. Hovering gives frame 1, and a pressed draw state gives frame
    // 2.
    EXPECT_EQ(button->FrameFor(0), 0);
    SendMessageA(hwnd, WM_MOUSEHOVER, 0, 0);
    EXPECT_TRUE(button->IsHover());
    EXPECT_EQ(button->FrameFor(0), 1);
    EXPECT_EQ(button->FrameFor(ODS_SELECTED), 2);
    SendMessageA(hwnd, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(button->FrameFor(0), 0);

    ClickOn(hwnd);
    EXPECT_EQ(page.commands, std::vector<int>{IDC_MALWARE_SCAN});

    // While the button is marked selected, a hovered and pressed button draws frame 3, and clicks,
    // including the double click below, send no command.
    button->SetSelected(true);
    SendMessageA(hwnd, WM_MOUSEHOVER, 0, 0);
    EXPECT_EQ(button->FrameFor(ODS_SELECTED), 3);
    ClickOn(hwnd);
    // A second quick press on a button arrives as WM_LBUTTONDBLCLK, so that path is checked as
    // well.
    SendMessageA(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(4, 4));
    SendMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    EXPECT_EQ(page.commands.size(), 1u) << "a selected button ignores clicks";

    button->SetSelected(false);
    ClickOn(hwnd);
    EXPECT_EQ(page.commands.size(), 2u);
}

TEST_F(SkinnedPage, MissingStripLeavesAButtonOfNoSize)
{
    BoxRecorder boxes;
    HWND hwnd = Child("BUTTON", "", BS_OWNERDRAW, 10, 10, 50, 20, 77);
    CSkinButton button;
    ASSERT_TRUE(button.SubclassWindow(hwnd));
    // Resource 4711 is not in the module, so loading the strip fails with one message box and the
    // window is resized to zero.
    button.SetSkin(4711, "CUSTBTN", CSkinButton::DefaultKey);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "FindResource() Failed\t");
    EXPECT_EQ(boxes[0].caption, "CPicture Error");
    SIZE size = WindowSize(hwnd);
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(size.cy, 0);
}

// Return and Escape never reach a page's dialog keys; other keys do.
TEST_F(SkinnedPage, ReturnAndEscapeSkipTheDialogKeys)
{
    RecordingPage page(SettingsPageSkin);
    ASSERT_TRUE(page.Create(host));
    ShowWindow(page.GetSafeHwnd(), SW_SHOW);
    HWND edit = page.Item(IDC_SET_START_PAGE);
    for (WPARAM key : {VK_RETURN, VK_ESCAPE})
    {
        // Both the key press and the character message are checked. A false result means the page
        // leaves the message to normal dispatch.
        MSG msg = {edit, WM_KEYDOWN, key, 0, 0, {0, 0}};
        EXPECT_FALSE(page.PreTranslateMessage(&msg)) << key;
        MSG chr = {edit, WM_CHAR, key, 0, 0, {0, 0}};
        EXPECT_FALSE(page.PreTranslateMessage(&chr)) << key;
    }
    MSG tab = {edit, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    // Tab is still handled by the page, so keyboard navigation keeps working, and none of these
    // keys produces a click.
    EXPECT_TRUE(page.PreTranslateMessage(&tab));
    EXPECT_TRUE(page.commands.empty());
}

TEST_F(SkinProgress, RangeAndPositionReachTheControl)
{
    HWND hwnd = Child(PROGRESS_CLASSA, "", 0, 10, 10, 300, 20, IDC_PROGRESS_BAR);
    CSkinProgressCtrl bar;
    ASSERT_TRUE(bar.SubclassWindow(hwnd));
    bar.SetPos(40);
    // SetRange moves the position to the new lower bound, overriding the 40 that was set before.
    bar.SetRange(10, 90);
    EXPECT_EQ(bar.m_position, 10) << "a new range starts at its lower bound";
    PBRANGE range = {};
    SendMessageA(hwnd, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
    EXPECT_EQ(range.iLow, 10);
    EXPECT_EQ(range.iHigh, 90);
    bar.SetPos(55);
    // A position set through the wrapper reaches both the common control and the copy kept in
    // m_position.
    EXPECT_EQ(SendMessageA(hwnd, PBM_GETPOS, 0, 0), 55);
    EXPECT_EQ(bar.m_position, 55);
}

// Width 300, red to blue at position 1: bands up to x 4, then the background colour.
TEST_F(SkinProgress, PaintsBandsBackgroundAndText)
{
    HWND hwnd = Child(PROGRESS_CLASSA, "", 0, 10, 10, 300, 20, IDC_PROGRESS_BAR);
    CSkinProgressCtrl bar;
    ASSERT_TRUE(bar.SubclassWindow(hwnd));
    bar.SetRange(0, 100);
    bar.m_bkColor = RGB(255, 255, 255);
    bar.m_textColor = RGB(0, 255, 0);
    MemoryDc dc(nullptr, 300, 20);

    bar.SetPos(1);
    // PaintTo draws into the given DC, so the result can be read back without showing the window.
    bar.PaintTo(dc.dc);
    EXPECT_EQ(GetPixel(dc.dc, 0, 10), RGB(255, 0, 0));
    // This is the same layout as the band worked example: x 3 lies in band 3, coloured 252,0,3,
    // and from x 4 on the background colour fills the rest.
    EXPECT_EQ(GetPixel(dc.dc, 3, 10), RGB(252, 0, 3));
    EXPECT_EQ(GetPixel(dc.dc, 4, 10), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc.dc, 299, 19), RGB(255, 255, 255));

    RECT middle = {100, 0, 200, 20};
    bar.SetPos(99);
    bar.PaintTo(dc.dc);
    EXPECT_EQ(CountPixels(dc.dc, middle, RGB(0, 255, 0)), 0) << "no text unless asked";
    bar.m_showPercent = true;
    // m_showPercent is read at paint time, so painting the same position again now shows 99% in
    // the text colour.
    bar.PaintTo(dc.dc);
    EXPECT_GT(CountPixels(dc.dc, middle, RGB(0, 255, 0)), 10) << "the percentage in the text colour";

    bar.SetPos(100);
    // At the upper bound the plain face wins even though m_showPercent is still set: every pixel
    // is the button-face system colour.
    bar.PaintTo(dc.dc);
    RECT all = {0, 0, 300, 20};
    EXPECT_EQ(CountPixels(dc.dc, all, GetSysColor(COLOR_BTNFACE)), 300 * 20) << "plain face, no text at the bound";
}

TEST_F(LinkLabel, TextFormatFollowsTheStyle)
{
    struct Case
    {
        DWORD style;
        const char* text;
        UINT format;
    } cases[] = {
        {SS_LEFT, "plain", DT_WORDBREAK},
        {SS_LEFT, "a\tb", DT_WORDBREAK | DT_EXPANDTABS},
        {SS_CENTER, "plain", DT_CENTER | DT_WORDBREAK},
        {SS_RIGHT, "a\tb", DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS},
        {SS_LEFTNOWORDWRAP, "plain", DT_LEFT},
        {SS_CENTERIMAGE, "one line", DT_CENTER | DT_VCENTER | DT_SINGLELINE},
        {SS_CENTERIMAGE | SS_RIGHT, "a\tb", DT_CENTER | DT_VCENTER | DT_SINGLELINE},
        {SS_CENTERIMAGE, "two\r\nlines", DT_CENTER},
    };
    // SS_CENTERIMAGE gives a centred single line and overrides SS_RIGHT and tab expansion, unless
    // the text holds a line break, in which case only DT_CENTER remains. Otherwise alignment
    // follows the style, word break is added except for SS_LEFTNOWORDWRAP, and tabs add
    // DT_EXPANDTABS.
    for (const Case& c : cases)
        EXPECT_EQ(CLinkStatic::TextFormat(c.style, c.text), c.format) << c.style << " " << c.text;
}

TEST_F(LinkLabel, FontColoursAndLinkStyle)
{
    HWND hwnd = Child("STATIC", "최적화 이전의 상태로", SS_LEFT, 10, 10, 300, 20, IDC_RESTORE_LABEL);
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    LOGFONTA expected;
    GetObjectA(font, sizeof(expected), &expected);
    CLinkStatic label;
    // Subclassing reads the control's current font, so the label starts with the face and height
    // set through WM_SETFONT.
    ASSERT_TRUE(label.SubclassDlgItem(IDC_RESTORE_LABEL, host));
    EXPECT_STREQ(label.Font().lfFaceName, expected.lfFaceName);
    EXPECT_EQ(label.Font().lfHeight, expected.lfHeight);

    label.SetFontBold(true);
    EXPECT_EQ(label.Font().lfWeight, FW_BOLD);
    label.SetFontBold(false);
    EXPECT_EQ(label.Font().lfWeight, FW_NORMAL);
    label.SetFontUnderline(true);
    EXPECT_EQ(label.Font().lfUnderline, 1);
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    label.SetFontSize(9);
    // This is nine points at the screen's vertical DPI, negative to mean a character height: at 96
    // DPI, MulDiv(90, 96, 720) = 12, so lfHeight is −12.
    EXPECT_EQ(label.Font().lfHeight, -MulDiv(90, dpi, 720));

    label.SetLink(true);
    // SetLink toggles SS_NOTIFY on the window; without that style a static control reports no
    // clicks.
    EXPECT_TRUE(GetWindowLongA(hwnd, GWL_STYLE) & SS_NOTIFY);
    label.SetLink(false);
    EXPECT_FALSE(GetWindowLongA(hwnd, GWL_STYLE) & SS_NOTIFY);

    label.SetText("...More");
    char text[32] = {};
    GetWindowTextA(hwnd, text, sizeof(text));
    EXPECT_STREQ(text, "...More");
}

// Flashing: phase 0 draws the text in the background colour, phase 1 in the text colour.
TEST_F(LinkLabel, FlashingAlternatesTheTextColour)
{
    HWND hwnd = Child("STATIC", "WWWWWWWW", SS_LEFT, 10, 10, 200, 20, IDC_PROGRESS_STEP3);
    CLinkStatic label;
    ASSERT_TRUE(label.SubclassDlgItem(IDC_PROGRESS_STEP3, host));
    // COLORREF values hold red in the low byte, so 0x0000FF is pure red.
    label.SetBkColor(0xF9F2EC);
    label.SetTextColor(0x0000FF);
    MemoryDc dc(nullptr, 200, 20);
    RECT all = {0, 0, 200, 20};

    label.PaintTo(dc.dc);
    EXPECT_GT(CountPixels(dc.dc, all, 0x0000FF), 10) << "steady text";
    label.SetFlashText(true);
    EXPECT_EQ(label.FlashPhase(), 0);
    label.PaintTo(dc.dc);
    EXPECT_EQ(CountPixels(dc.dc, all, 0x0000FF), 0);
    EXPECT_EQ(CountPixels(dc.dc, all, 0xF9F2EC), 200 * 20) << "text vanishes on its background";
    // Each timer message with id 1 flips the phase. The test sends these messages itself rather
    // than waiting for a timer.
    SendMessageA(hwnd, WM_TIMER, 1, 0);
    EXPECT_EQ(label.FlashPhase(), 1);
    label.PaintTo(dc.dc);
    EXPECT_GT(CountPixels(dc.dc, all, 0x0000FF), 10);
    SendMessageA(hwnd, WM_TIMER, 1, 0);
    EXPECT_EQ(label.FlashPhase(), 0);
    label.SetFlashText(false);
    label.PaintTo(dc.dc);
    EXPECT_GT(CountPixels(dc.dc, all, 0x0000FF), 10) << "steady again";
}

// A link opens its address, or its own text when the address is empty.
TEST_F(LinkLabel, ClickOpensTheAddressOrTheText)
{
    ScratchDir scratch;
    // Each batch file writes a marker file when it runs, so opening it through the shell leaves a
    // file the test can wait for.
    auto script = [&](const std::string& name, const std::string& marker) {
        std::ofstream(scratch.File(name)) << "@echo off\r\necho opened> \"" << scratch.File(marker) << "\"\r\n";
        return scratch.File(name);
    };
    std::string own = script("own.bat", "own.txt");
    std::string address = script("address.bat", "address.txt");
    auto waitFor = [](const std::string& path) {
        // Polls every 100 ms for up to 10 seconds, because the opened script runs apart from this
        // thread.
        return PollUntil([&] { return FileExists(path); }, std::chrono::milliseconds(10000),
                         std::chrono::milliseconds(100));
    };

    HWND hwnd = Child("STATIC", own.c_str(), SS_LEFT | SS_NOTIFY, 10, 10, 300, 20, IDC_MALWARE_MORE);
    CLinkStatic label;
    ASSERT_TRUE(label.SubclassDlgItem(IDC_MALWARE_MORE, host));
    SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    // Without the link style a click must open nothing, and half a second is given for anything
    // that would.
    Sleep(500);
    EXPECT_EQ(GetFileAttributesA(scratch.File("own.txt").c_str()), INVALID_FILE_ATTRIBUTES) << "not a link yet";

    label.SetLink(true);
    SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    // With the link on and no address set, the label's own text, which is the path of own.bat, is
    // opened.
    EXPECT_TRUE(waitFor(scratch.File("own.txt")));

    label.SetLinkUrl(address.c_str());
    SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    // Once an address is set, it is opened instead of the text.
    EXPECT_TRUE(waitFor(scratch.File("address.txt")));
}
