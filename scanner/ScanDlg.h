#pragma once

#include "platform/CriticalSection.h"
#include "res/DialogIds.h"
#include "scanner/FoundItemList.h"
#include "scanner/MalwareScanner.h"
#include "scanner/ProgressRecord.h"
#include "ui/LinkStatic.h"
#include "ui/ListView.h"
#include "ui/SkinProgressCtrl.h"
#include "ui/TimedWorkDialog.h"

#include <windows.h>

#include <atomic>
#include <deque>
#include <memory>
#include <string>

// Template 108: scans by itself once it shows (its timed work is starting the scan),
// lists what was found with check boxes and cures the checked items; while a scan or
// cure runs, every close but the cancel button is refused. It owns the engine; the workers reach it through the
// current-dialog registration and two private messages. Run it modally:
//     CScanDlg dlg; dlg.DoModal(pageHwnd);
class CScanDlg : public CTimedWorkDialog
{
public:
    static const int TemplateId = IDD_SCAN;
    static const UINT WM_SCAN_PROGRESS = 0x178A;
    static const UINT WM_CURE_PROGRESS = 0x178C;

    CScanDlg();
    ~CScanDlg() override;

    // The dialog the workers report to, or null.
    static CScanDlg* Current();

    // The workers' callbacks (worker thread).
    int ScanNotify(const char* name, const char* type, const char* grade, int percent, bool found);
    void CureNotify(int index, int result);

protected:
    BOOL OnInitDialog() override;
    // The cancel button (and Esc when idle) stops the worker and closes.
    void OnCancel() override;
    // The scan, from the start timer.
    void DoWork() override;
    bool Busy() const override;
    // 1014 and Enter: refused while a worker runs, else the dialog ends with 0.
    void CloseCommand() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void OnScanProgress();
    void OnCureProgress();
    void ScanCommand();
    void CureCommand();
    // Asks a running worker to stop and waits for it, unless this thread is inside
    // a notification the worker waits on (then the engine waits when it goes).
    void StopWorker();
    void Tell(const char* text);
    void ShowLabels();

    std::unique_ptr<ProgressRecord> TakeRecord();
    void DiscardRecords();

    CSkinProgressCtrl m_progress;
    CListView m_list;
    CLinkStatic m_typeLabel;
    CLinkStatic m_nameLabel;
    int m_found = 0;
    std::atomic<bool> m_curing{false};
    std::atomic<bool> m_scanning{false};
    CCriticalSection m_notifyLock;
    CCriticalSection m_queueLock;
    std::deque<std::unique_ptr<ProgressRecord>> m_queue;
    std::shared_ptr<CFoundItemList> m_items;
    std::atomic<HWND> m_window{nullptr};  // what the workers send to
    int m_scanProgressDepth = 0;          // inside WM_SCAN_PROGRESS (window thread)
    // The labels' texts: the latest row's, and what they show.
    std::string m_pendingName;
    std::string m_pendingType;
    std::string m_shownName;
    std::string m_shownType;
    DWORD m_labelsShownAt = 0;
    bool m_labelsPosted = false;
    std::unique_ptr<CMalwareScanner> m_engine;
};
