#include "tests/gui/ScanDialogHost.h"

#include "res/PopupIds.h"
#include "scanner/ScanDlg.h"
#include "tests/gui/MainWindowDriver.h"
#include "tests/kit/WaitUntil.h"
#include "ui/ListView.h"

#include <commctrl.h>
#include <ole2.h>

#include <vector>

namespace {

// The dialog as the page runs it, telling the host when it is up.
class HostedScanDlg : public CScanDlg
{
public:
    HostedScanDlg(HWND* dialog, HANDLE shown, int command, int stopAtRow)
        : m_dialogOut(dialog), m_shown(shown), m_command(command), m_stopAtRow(stopAtRow)
    {
    }

protected:
    bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (msg == WM_SCAN_PROGRESS && m_stopAtRow && ++m_rowsSeen == m_stopAtRow)
            CScanDlg::OnCommand(IDC_SCAN_STOP, BN_CLICKED, GetDlgItem(m_hWnd, IDC_SCAN_STOP));
        return CScanDlg::OnMessage(msg, wParam, lParam, result);
    }

    BOOL OnInitDialog() override
    {
        BOOL result = CScanDlg::OnInitDialog();
        if (m_command)
            PostMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(m_command, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(m_hWnd, m_command)));
        *m_dialogOut = m_hWnd;
        SetEvent(m_shown);
        return result;
    }

private:
    HWND* m_dialogOut;
    HANDLE m_shown;
    int m_command;
    int m_stopAtRow;
    int m_rowsSeen = 0;
};

}  // namespace

ScanDialogHost::~ScanDialogHost()
{
    if (m_thread)
    {
        // A test that failed half-way may leave the dialog and boxes open: cancel them
        // all, so the next test starts alone.
        PollUntil(
            [&] {
                if (Closed())
                    return true;
                if (HWND box = MainWindowDriver::WaitForBox(nullptr, 0))
                    PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
                else if (m_dialog)
                    PostMessageA(m_dialog, WM_COMMAND, IDCANCEL, 0);
                return false;
            },
            std::chrono::milliseconds(30000), std::chrono::milliseconds(200));
        CloseHandle(m_thread);
    }
    if (m_shown)
        CloseHandle(m_shown);
}

DWORD WINAPI ScanDialogHost::Thread(void* param)
{
    auto* host = static_cast<ScanDialogHost*>(param);
    // The window thread as the program's: OLE for the pictures, the common controls.
    OleInitialize(nullptr);
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    {
        HostedScanDlg dialog(&host->m_dialog, host->m_shown, host->m_command, host->m_stopAtRow);
        host->m_result = dialog.DoModal(nullptr);
    }
    SetEvent(host->m_shown);  // also when the dialog could not be made
    OleUninitialize();
    return 0;
}

bool ScanDialogHost::Open(int commandBeforeScan)
{
    m_command = commandBeforeScan;
    m_shown = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    m_thread = CreateThread(nullptr, 0, &ScanDialogHost::Thread, this, 0, nullptr);
    if (!m_thread || WaitForSingleObject(m_shown, 30000) != WAIT_OBJECT_0 || !m_dialog)
        return false;
    // Shown once the modal loop runs: the template is visible from its creation.
    return PollUntil([&] { return IsWindowVisible(m_dialog) != FALSE; }, std::chrono::milliseconds(1000),
                     std::chrono::milliseconds(20));
}

bool ScanDialogHost::OpenStoppingAtRow(int row)
{
    m_stopAtRow = row;
    return Open();
}

bool ScanDialogHost::Closed() const
{
    return !m_thread || WaitForSingleObject(m_thread, 0) == WAIT_OBJECT_0;
}

bool ScanDialogHost::WaitClosed(DWORD timeoutMs)
{
    return m_thread && WaitForSingleObject(m_thread, timeoutMs) == WAIT_OBJECT_0;
}

void ScanDialogHost::Press(int id) const
{
    PostMessageA(m_dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(m_dialog, id)));
}

void ScanDialogHost::Key(WPARAM key) const
{
    // Keys go to the control with the focus, as the keyboard's do.
    HWND target = GetDlgItem(m_dialog, IDC_SCAN_LIST);
    PostMessageA(target, WM_KEYDOWN, key, 1);
    PostMessageA(target, WM_KEYUP, key, 0xC0000001);
}

int ScanDialogHost::Rows() const
{
    return CListView(GetDlgItem(m_dialog, IDC_SCAN_LIST)).RowCount();
}

std::string ScanDialogHost::Cell(int row, int column) const
{
    return CListView(GetDlgItem(m_dialog, IDC_SCAN_LIST)).Cell(row, column);
}

bool ScanDialogHost::Checked(int row) const
{
    return CListView(GetDlgItem(m_dialog, IDC_SCAN_LIST)).GetCheck(row);
}

void ScanDialogHost::SetChecked(int row, bool checked) const
{
    CListView(GetDlgItem(m_dialog, IDC_SCAN_LIST)).SetCheck(row, checked);
}

int ScanDialogHost::Progress() const
{
    return static_cast<int>(SendMessageA(GetDlgItem(m_dialog, IDC_SCAN_PROGRESS), PBM_GETPOS, 0, 0));
}

std::string ScanDialogHost::Label(int id) const
{
    char text[512] = {};
    GetDlgItemTextA(m_dialog, id, text, sizeof(text));
    return text;
}

void ScanDialogHost::Screenshot(const std::string& name) const
{
    MainWindowDriver::Settle();  // a box that just appeared paints its text first
    ScreenshotOfWindow(m_dialog, name);
}
