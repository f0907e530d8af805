// The dialog base on real windows: the owner rule of modal dialogs, commands of
// owner-drawn buttons, and the exception boundary of the procedures.
#include "tests/ui/UiTestHost.h"

#include "res/DialogIds.h"
#include "res/MainDlgIds.h"
#include "ui/Dialog.h"
#include "ui/WindowErrors.h"

#include <map>
#include <stdexcept>
#include <utility>

namespace {

// The main window's template as a plain dialog that records what reaches it.
class CRecordingDialog : public CDialog
{
public:
    CRecordingDialog() : CDialog(IDD_MAIN) {}

    std::map<std::pair<int, int>, int> commands;  // (id, code) -> count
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
        if (msg == WM_TIMER && watched) {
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
    struct Case { const char* name; HWND owner; } cases[] = {{"null owner", nullptr}, {"page as owner", page}};
    for (const Case& c : cases) {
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
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, WindowErrorText);
    EXPECT_EQ(boxes.boxes[0].caption, WindowErrorCaption);
    EXPECT_TRUE(IsWindow(dialog));
    dialog.throwOnCommand = false;
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_MAIN_CLOSE, BN_CLICKED), 0);
    EXPECT_EQ((dialog.commands[{IDC_MAIN_CLOSE, BN_CLICKED}]), 2);
    EXPECT_EQ(boxes.boxes.size(), 1u);
    dialog.DestroyWindow();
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
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, WindowErrorText);
    EXPECT_TRUE(IsWindow(label));
}
