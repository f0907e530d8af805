// The dialog base on real windows: the owner rule of modal dialogs, commands of
// owner-drawn buttons, and the exception boundary of the procedures.
#include "tests/ui/UiTestHost.h"

#include "res/DialogIds.h"
#include "res/ImageIds.h"
#include "res/MainDlgIds.h"
#include "res/PageIds.h"
#include "ui/Dialog.h"
#include "ui/DialogIcon.h"
#include "ui/ListView.h"
#include "ui/PageDialog.h"
#include "ui/WindowErrors.h"
#include "update/PageSkins.h"

#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// The main window's template as a plain dialog that records what reaches it.
class CRecordingDialog : public CDialog
{
public:
    CRecordingDialog() : CDialog(IDD_MAIN) {}

    std::map<std::pair<int, int>, int> commands;  // (id, code) -> count
    int radio = -1;
    void Radio(int firstId, bool save) { ExchangeRadio(firstId, radio, save); }
    bool throwOnCommand = false;
    // For modal runs: the owner's state seen from inside the running dialog.
    HWND watched = nullptr;
    int watchedEnabled = -1;
    HWND ownerSeen = nullptr;

protected:
    BOOL OnInitDialog() override
    {
        if (watched)
            SetTimer(m_hWnd, 1, 50, nullptr);
        return CDialog::OnInitDialog();
    }
    bool OnCommand(int id, int code, HWND control) override
    {
        ++commands[{id, code}];
        if (throwOnCommand)
            throw std::runtime_error("command failed");
        return CDialog::OnCommand(id, code, control);
    }
    bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (msg == WM_TIMER && watched)
        {
            KillTimer(m_hWnd, 1);
            watchedEnabled = IsWindowEnabled(watched) ? 1 : 0;
            ownerSeen = GetWindow(m_hWnd, GW_OWNER);
            EndDialog(IDOK);
            return true;
        }
        return CDialog::OnMessage(msg, wParam, lParam, result);
    }
};

class DialogLayer : public UiTest
{
protected:
    void TearDown() override
    {
        CWnd::SetMainWindow(nullptr);
        UiTest::TearDown();
    }
};

}  // namespace

// A modal dialog disables its top-level owner while it runs and gives it back after:
// a null owner means the main window, and so does a page (a child) named as owner.
TEST_F(DialogLayer, ModalDialogDisablesItsTopLevelOwner)
{
    HWND page = Child("STATIC", "page", 0, 10, 10, 200, 100, 4242);
    ASSERT_NE(page, nullptr);
    CWnd::SetMainWindow(host);
    struct Case
    {
        const char* name;
        HWND owner;
    } cases[] = {{"null owner", nullptr}, {"page as owner", page}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRecordingDialog dialog;
        dialog.watched = host;
        EXPECT_EQ(dialog.DoModal(c.owner), IDOK);
        EXPECT_EQ(dialog.watchedEnabled, 0) << "the main window stays usable under the dialog";
        EXPECT_EQ(dialog.ownerSeen, host);
        EXPECT_TRUE(IsWindowEnabled(host)) << "the main window is given back";
    }
}

// A double click on an owner-drawn button is one click: its command runs once.
TEST_F(DialogLayer, DoubleClickOnOwnerDrawnButtonRunsItsCommandOnce)
{
    CRecordingDialog dialog;
    ASSERT_TRUE(dialog.Create(host));
    HWND button = dialog.Item(IDC_MAIN_APPLY);
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
    LPARAM at = MAKELPARAM(3, 3);
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(button, WM_LBUTTONUP, 0, at);
    SendMessageA(button, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageA(button, WM_LBUTTONUP, 0, at);
    Pump();
    int runs = 0;
    for (const auto& entry : dialog.commands)
        if (entry.first.first == IDC_MAIN_APPLY)
            runs += entry.second;
    EXPECT_EQ(runs, 1);
    EXPECT_EQ((dialog.commands[{IDC_MAIN_APPLY, BN_CLICKED}]), 1);
    dialog.DestroyWindow();
}

// An exception in a dialog's handler stops at the dialog procedure: the program shows
// its system error once and the window goes on working.
TEST_F(DialogLayer, ExceptionsStopAtTheDialogProcedure)
{
    BoxRecorder boxes;
    CRecordingDialog dialog;
    ASSERT_TRUE(dialog.Create(host));
    dialog.throwOnCommand = true;
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_MAIN_CLOSE, BN_CLICKED), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, SystemErrorText);
    EXPECT_EQ(boxes[0].caption, WindowErrorCaption);
    EXPECT_TRUE(IsWindow(dialog));
    dialog.throwOnCommand = false;
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_MAIN_CLOSE, BN_CLICKED), 0);
    EXPECT_EQ((dialog.commands[{IDC_MAIN_CLOSE, BN_CLICKED}]), 2);
    EXPECT_EQ(boxes.size(), 1u);
    dialog.DestroyWindow();
}

// Radio groups: a value checks its button alone and reads back; the next group is
// left alone; a group with nothing checked reads as -1.
TEST_F(DialogLayer, RadioGroupExchange)
{
    CRecordingDialog dialog;
    ASSERT_TRUE(dialog.Create(host));
    const int first = 3001;
    HWND buttons[4];
    for (int n = 0; n < 4; ++n)
    {
        DWORD style = WS_CHILD | WS_VISIBLE | BS_RADIOBUTTON | ((n == 0 || n == 3) ? WS_GROUP : 0);
        buttons[n] = CreateWindowExA(0, "BUTTON", "r", style, 0, 20 * n, 50, 18, dialog,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(first + n)),
                                     GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(buttons[n], nullptr);
    }
    SendMessageA(buttons[3], BM_SETCHECK, BST_CHECKED, 0);  // another group
    dialog.Radio(first, true);
    EXPECT_EQ(dialog.radio, -1) << "nothing checked in the group";
    for (int value : {0, 2, 1})
    {
        SCOPED_TRACE(value);
        dialog.radio = value;
        dialog.Radio(first, false);
        for (int n = 0; n < 3; ++n)
            EXPECT_EQ(SendMessageA(buttons[n], BM_GETCHECK, 0, 0), n == value ? BST_CHECKED : BST_UNCHECKED) << n;
        EXPECT_EQ(SendMessageA(buttons[3], BM_GETCHECK, 0, 0), BST_CHECKED) << "the next group is not touched";
        dialog.radio = -7;
        dialog.Radio(first, true);
        EXPECT_EQ(dialog.radio, value);
    }
    dialog.DestroyWindow();
}

// The list view helpers on a real report list: columns, rows inserted anywhere, cells
// with Korean and long texts, check boxes and colours.
TEST_F(DialogLayer, ListViewHelpers)
{
    HWND hwnd = Child(WC_LISTVIEWA, "", LVS_REPORT, 0, 0, 400, 200, 4444);
    ASSERT_NE(hwnd, nullptr);
    CListView list(hwnd);
    list.AddExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    EXPECT_EQ(ListView_GetExtendedListViewStyle(hwnd) & (LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT),
              static_cast<DWORD>(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT));
    EXPECT_EQ(list.AddColumn("항목", 120), 0);
    EXPECT_EQ(list.AddColumn("설명", 200, LVCFMT_RIGHT), 1);
    EXPECT_EQ(list.ColumnCount(), 2);
    EXPECT_EQ(list.InsertRow(0, "둘째"), 0);
    EXPECT_EQ(list.InsertRow(0, "첫째"), 0);
    EXPECT_EQ(list.InsertRow(99, "셋째"), 2) << "past the end appends";
    EXPECT_EQ(list.RowCount(), 3);
    std::string longText(1000, 'x');
    EXPECT_TRUE(list.SetCell(1, 1, longText.c_str()));
    EXPECT_EQ(list.Cell(0, 0), "첫째");
    EXPECT_EQ(list.Cell(1, 0), "둘째");
    EXPECT_EQ(list.Cell(2, 0), "셋째");
    EXPECT_EQ(list.Cell(1, 1), longText);
    EXPECT_EQ(list.Cell(0, 1), "");
    list.SetCheck(1, true);
    EXPECT_FALSE(list.GetCheck(0));
    EXPECT_TRUE(list.GetCheck(1));
    list.SetCheck(1, false);
    EXPECT_FALSE(list.GetCheck(1));
    list.SetColors(RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9));
    EXPECT_EQ(ListView_GetTextColor(hwnd), RGB(1, 2, 3));
    EXPECT_EQ(ListView_GetTextBkColor(hwnd), RGB(4, 5, 6));
    EXPECT_EQ(ListView_GetBkColor(hwnd), RGB(7, 8, 9));
    EXPECT_TRUE(list.DeleteAllRows());
    EXPECT_EQ(list.RowCount(), 0);
}

// A titled pop-up gets the program's icon in both sizes.
TEST_F(DialogLayer, DialogIconInBothSizes)
{
    CRecordingDialog dialog;
    ASSERT_TRUE(dialog.Create(nullptr));
    EXPECT_TRUE(SetDialogIcon(dialog, IDI_MAIN));
    EXPECT_NE(SendMessageA(dialog, WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(SendMessageA(dialog, WM_GETICON, ICON_SMALL, 0), 0);
    EXPECT_FALSE(SetDialogIcon(dialog, 31999)) << "no such icon";
    dialog.DestroyWindow();
}

// A change of system colours reaches the controls of a dialog, custom ones included.
TEST_F(DialogLayer, SystemColourChangesReachTheControls)
{
    class CColourWatcher : public CWnd
    {
    public:
        int changes = 0;

    protected:
        LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
        {
            if (msg == WM_SYSCOLORCHANGE)
                ++changes;
            return CWnd::WindowProc(msg, wParam, lParam);
        }
    };
    CRecordingDialog dialog;
    ASSERT_TRUE(dialog.Create(host));
    CColourWatcher apply, close;
    ASSERT_TRUE(apply.SubclassDlgItem(IDC_MAIN_APPLY, dialog));
    ASSERT_TRUE(close.SubclassDlgItem(IDC_MAIN_CLOSE, dialog));
    SendMessageA(dialog, WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(apply.changes, 1);
    EXPECT_EQ(close.changes, 1);
    apply.UnsubclassWindow();
    close.UnsubclassWindow();
    dialog.DestroyWindow();
}

// A page's header buttons go to the hook the program installs, on clicks only; without
// a hook a page runs nothing.
TEST_F(DialogLayer, PageHeaderButtonsGoThroughTheInstalledHook)
{
    static std::vector<std::pair<int, int>> calls;  // (template, control)
    calls.clear();
    CPageDialog page(SettingsPageSkin);
    ASSERT_TRUE(page.Create(host));
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_SET_BLOCK_LIST, BN_CLICKED), 0);
    EXPECT_TRUE(calls.empty());
    CPageDialog::SetHeaderCommandHook([](HWND, int templateId, int controlId) {
        calls.push_back({templateId, controlId});
        return true;
    });
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_SET_BLOCK_LIST, BN_CLICKED), 0);
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_SET_BLOCK_LIST, BN_SETFOCUS), 0);
    CPageDialog::SetHeaderCommandHook(nullptr);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(IDD_SETTINGS_PAGE, IDC_SET_BLOCK_LIST));
    page.DestroyWindow();
}

// The same boundary for subclassed controls.
TEST_F(DialogLayer, ExceptionsStopAtTheSubclassProcedure)
{
    class CThrowingControl : public CWnd
    {
    protected:
        LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
        {
            if (msg == WM_APP + 7)
                throw std::runtime_error("control failed");
            return CWnd::WindowProc(msg, wParam, lParam);
        }
    };
    BoxRecorder boxes;
    HWND label = Child("STATIC", "x", 0, 0, 0, 20, 20, 4343);
    CThrowingControl control;
    ASSERT_TRUE(control.SubclassWindow(label));
    EXPECT_EQ(SendMessageA(label, WM_APP + 7, 0, 0), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, SystemErrorText);
    EXPECT_TRUE(IsWindow(label));
}
