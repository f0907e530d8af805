#include "scanner/ScanDlg.h"

#include "platform/HandleOwner.h"
#include "platform/MessageBox.h"
#include "platform/ProgramDir.h"
#include "res/ImageIds.h"
#include "res/PopupIds.h"
#include "scanner/HealDates.h"
#include "scanner/ScanDlgSkin.h"
#include "scanner/ScannerTexts.h"
#include "ui/DialogIcon.h"

#include <commctrl.h>

#include <string>

namespace {

std::atomic<CScanDlg*> g_current{nullptr};

const COLORREF LabelText = 0x0000FF;
const COLORREF LabelBackground = 0xF9F2EC;
const int LabelPoints = 9;
const DWORD LabelIntervalMs = 100;
// Shows the labels' latest texts (posted to itself).
const UINT WM_SHOW_LABELS = WM_APP + 1;

// The list's columns: check box, name, type, grade, result.
const int CheckColumnWidth = 20;
const int ResultColumn = 4;

}  // namespace

CScanDlg::CScanDlg() : CTimedWorkDialog(ScanDialogSkin, 0, ScanBusyCloseText, ScannerCaption)
{
    // Folders and signature files are ready before the dialog shows.
    m_engine = std::make_unique<CMalwareScanner>();
    m_icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_MAIN));
    g_current = this;
}

CScanDlg::~CScanDlg()
{
    // The worker goes first: it still calls back into this object until it ends.
    m_scanning = false;
    m_curing = false;
    m_window = nullptr;
    m_engine.reset();  // stops the worker and waits for it
    DiscardRecords();
    CScanDlg* self = this;
    g_current.compare_exchange_strong(self, nullptr);
    DestroyWindow();
    m_items.reset();
}

CScanDlg* CScanDlg::Current()
{
    return g_current.load();
}

BOOL CScanDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_window = m_hWnd;

    m_list.Attach(Item(IDC_SCAN_LIST));
    m_list.AddExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
    RECT client = {};
    GetClientRect(m_list.GetSafeHwnd(), &client);
    int q = (client.right - client.left) / 4;
    m_list.AddColumn("", CheckColumnWidth, LVCFMT_CENTER);
    m_list.AddColumn(ScanColumnName, q - 10, LVCFMT_LEFT);
    m_list.AddColumn(ScanColumnType, q, LVCFMT_CENTER);
    m_list.AddColumn(ScanColumnGrade, q, LVCFMT_CENTER);
    m_list.AddColumn(ScanColumnResult, q - 11, LVCFMT_CENTER);

    m_progress.SubclassDlgItem(IDC_SCAN_PROGRESS, m_hWnd);
    m_progress.SetRange(0, 100);
    m_progress.m_startColor = 0x7775BE;
    m_progress.m_endColor = 0x0000FF;
    m_progress.m_bkColor = 0xFFFFFF;
    m_progress.m_textColor = 0xFF0000;
    m_progress.m_showPercent = true;

    SetDialogIcon(m_hWnd, IDI_MAIN);
    ApplyFrame();  // system menu, title, background 171
    ApplyButtons();

    const struct
    {
        CLinkStatic* label;
        int id;
    } labels[] = {{&m_nameLabel, IDC_SCAN_NAME}, {&m_typeLabel, IDC_SCAN_TYPE}};
    for (const auto& [label, id] : labels)
    {
        label->SubclassDlgItem(id, m_hWnd);
        label->SetFontSize(LabelPoints);
        label->SetTextColor(LabelText);
        label->SetBkColor(LabelBackground);
    }

    ApplyOutline();
    // The template has no DS_CENTER: placed by hand over the window that opened it.
    CenterOverOwner();

    // Created (or emptied) each time the dialog opens; nothing is written to it.
    std::string failLog = std::string(ProgramDir) + "\\temp\\fail.log";
    CFileHandleOwner emptied(
        CreateFileA(failLog.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));

    ArmStartTimer();
    return TRUE;
}

bool CScanDlg::OnCommand(int id, int code, HWND control)
{
    switch (id)
    {
    case IDC_SCAN_CURE:
        CureCommand();
        return true;
    case IDC_SCAN_START:
        ScanCommand();
        return true;
    case IDC_SCAN_STOP:
        m_scanning = false;
        return true;
    case 1013:  // no control of this template carries it: the command does nothing
        return true;
    default:
        return CTimedWorkDialog::OnCommand(id, code, control);
    }
}

bool CScanDlg::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (msg)
    {
    case WM_SCAN_PROGRESS:
        OnScanProgress();
        result = 0;
        return true;
    case WM_CURE_PROGRESS:
        OnCureProgress();
        result = 0;
        return true;
    case WM_SHOW_LABELS:
        ShowLabels();
        result = 0;
        return true;
    default:
        return CTimedWorkDialog::OnMessage(msg, wParam, lParam, result);
    }
}

void CScanDlg::OnCancel()
{
    m_scanning = false;
    StopWorker();
    EndDialog(IDCANCEL);
}

void CScanDlg::DoWork()
{
    ScanCommand();
}

// Esc would reach the dialog as the cancel button's command, which stops the worker:
// a cure would end cut short with no summary. The timed dialog refuses it first.
bool CScanDlg::Busy() const
{
    return CTimedWorkDialog::Busy() || m_scanning || m_curing;
}

void CScanDlg::StopWorker()
{
    if (!m_engine)
        return;
    m_engine->RequestStop();
    // Inside a scan notification the worker waits for this thread: waiting for it
    // here would wait for ourselves. The engine waits when the dialog goes.
    if (m_scanProgressDepth == 0)
        m_engine->WaitForWorker();
}

void CScanDlg::Tell(const char* text)
{
    ShowMessageBox(m_hWnd, text, ScannerCaption, MB_OK | MB_ICONINFORMATION);
}

int CScanDlg::ScanNotify(const char* name, const char* type, const char* grade, int percent, bool found)
{
    CCriticalSectionLock notify(m_notifyLock);
    if (!m_scanning)
        return -1;
    if (!name && !type && !grade)
    {
        bool empty;
        {
            CCriticalSectionLock queue(m_queueLock);
            empty = m_queue.empty();
        }
        if (empty)
            m_scanning = false;
        return 0;
    }
    {
        CCriticalSectionLock queue(m_queueLock);
        auto record = std::make_unique<ProgressRecord>();
        record->found = found;
        record->name = name ? name : "";
        record->type = type ? type : "";
        record->grade = grade ? grade : "";
        record->percent = percent;
        m_queue.push_back(std::move(record));
    }
    // Synchronous: the worker tests the next row only once this one is shown.
    if (HWND window = m_window.load())
        SendMessageA(window, WM_SCAN_PROGRESS, 0, 0);
    return 0;
}

void CScanDlg::CureNotify(int index, int result)
{
    (void)result;  // the history records it; the row says "성공" either way
    CCriticalSectionLock queue(m_queueLock);
    if (index == -1)
    {
        m_curing = false;
        return;
    }
    auto record = std::make_unique<ProgressRecord>();
    record->index = index;
    m_queue.push_back(std::move(record));
    if (HWND window = m_window.load())
        PostMessageA(window, WM_CURE_PROGRESS, 0, 0);
}

std::unique_ptr<ProgressRecord> CScanDlg::TakeRecord()
{
    CCriticalSectionLock queue(m_queueLock);
    if (m_queue.empty())
        return nullptr;
    std::unique_ptr<ProgressRecord> record = std::move(m_queue.front());
    m_queue.pop_front();
    return record;
}

void CScanDlg::DiscardRecords()
{
    CCriticalSectionLock queue(m_queueLock);
    m_queue.clear();
}

void CScanDlg::OnScanProgress()
{
    // The record always leaves the queue: one left behind would be taken by a later
    // message for another row. Only its display depends on the scanning state.
    std::unique_ptr<ProgressRecord> record = TakeRecord();
    if (!record || !m_scanning)
        return;
    ++m_scanProgressDepth;
    // Every label change repaints the label and the background under it at once, while
    // the worker waits; at hundreds of rows a second that would cost the scan more than
    // its own work. The labels follow the rows at most every LabelIntervalMs, and
    // always for a found row and the last one.
    m_pendingName = record->name;
    m_pendingType = record->type;
    DWORD now = GetTickCount();
    if (record->found || record->percent >= 100)
    {
        ShowLabels();
    }
    else if (!m_labelsPosted && now - m_labelsShownAt >= LabelIntervalMs)
    {
        // Painted once this handler has returned, while the worker tests the next row.
        m_labelsPosted = PostMessageA(m_hWnd, WM_SHOW_LABELS, 0, 0) != FALSE;
    }
    if (record->found)
    {
        ++m_found;
        int row = m_list.InsertRow(m_list.RowCount(), "");
        m_list.SetCell(row, 1, record->name.c_str());
        m_list.SetCell(row, 2, record->type.c_str());
        m_list.SetCell(row, 3, record->grade.c_str());
        m_list.SetCheck(row, true);
    }
    if (record->percent != m_progress.m_position)
        m_progress.SetPos(record->percent);
    if (record->percent >= 100)
    {
        m_scanning = false;
        // The worker waits in its notification until the box is dismissed.
        ShowMessageBox(nullptr, ScanSummaryText(m_found).c_str(), ScannerCaption, MB_OK | MB_ICONINFORMATION);
        // A Cancel or Close pressed meanwhile ended the dialog inside the box's loop,
        // which took the modal loop's wake-up; this handler runs inside the modal
        // loop's wait for messages, so wake it again to see that it has ended.
        PostMessageA(m_hWnd, WM_NULL, 0, 0);
    }
    --m_scanProgressDepth;
}

void CScanDlg::ShowLabels()
{
    m_labelsPosted = false;
    m_labelsShownAt = GetTickCount();
    if (m_pendingName != m_shownName)
    {
        m_shownName = m_pendingName;
        m_nameLabel.SetText(m_shownName.c_str());
    }
    if (m_pendingType != m_shownType)
    {
        m_shownType = m_pendingType;
        m_typeLabel.SetText(m_shownType.c_str());
    }
}

void CScanDlg::OnCureProgress()
{
    std::unique_ptr<ProgressRecord> record = TakeRecord();
    if (record && record->index >= 0 && record->index < m_list.RowCount())
        m_list.SetCell(record->index, ResultColumn, ScanCuredCell);
}

void CScanDlg::ScanCommand()
{
    if (m_scanning)
        return;
    m_found = 0;
    m_scanning = true;
    DiscardRecords();
    m_list.DeleteAllRows();
    m_labelsShownAt = GetTickCount() - LabelIntervalMs;
    std::shared_ptr<CFoundItemList> list;
    bool started = m_engine->StartScan(
        [](const char* name, const char* type, const char* grade, int percent, bool found) {
            CScanDlg* dialog = Current();
            return dialog ? dialog->ScanNotify(name, type, grade, percent, found) : -1;
        },
        list);
    m_items = list;
    if (!started)
        m_scanning = false;
}

void CScanDlg::CureCommand()
{
    if (m_scanning || m_curing)
        return;
    if (!m_items)
    {
        Tell(ScanFirstText);
        return;
    }
    // After Stop the scan worker finishes its row and may still append to the list;
    // the engine refuses a cure until it has ended, and the user is told so.
    if (m_engine->GetState() != CMalwareScanner::Idle)
    {
        Tell(ScanStillFinishingText);
        return;
    }
    size_t count = m_items->Size();
    if (count == 0)
    {
        Tell(ScanNothingFoundText);
        return;
    }
    size_t rows = static_cast<size_t>(m_list.RowCount());
    bool any = false;
    for (size_t i = 0; i < count; ++i)
    {
        bool checked = i < rows && m_list.GetCheck(static_cast<int>(i));
        m_items->SetSelected(i, checked);
        any = any || checked;
    }
    if (!any)
    {
        Tell(ScanNoneSelectedText);
        return;
    }
    m_curing = true;
    // The warning is owned by the dialog: nothing under it can be pressed meanwhile.
    bool started = m_engine->StartCure(
        m_items,
        [](int index, int result) {
            if (CScanDlg* dialog = Current())
                dialog->CureNotify(index, result);
        },
        m_hWnd);
    if (!started)
        m_curing = false;
}

void CScanDlg::CloseCommand()
{
    if (RefuseCloseWhileBusy())
        return;
    EndDialog(0);
}
