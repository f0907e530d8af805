#pragma once

#include "optimizer/ProgressBar.h"
#include "res/DialogIds.h"
#include "ui/LinkStatic.h"
#include "ui/SkinProgressCtrl.h"
#include "ui/SkinnedDialog.h"

// Template 110: hosts the restore. The work starts from a one-shot timer once the
// dialog is painted; the dialog refuses to close meanwhile and closes itself after.
class CRestoreDlg : public CSkinnedDialog, public IProgressBar
{
public:
    static const int TemplateId = IDD_RESTORE;

    CRestoreDlg();

    bool Running() const { return m_running; }
    // Whether the restore ran and completed (valid once the dialog has closed).
    bool Completed() const { return m_completed; }

    void SetBarPosition(int position) override;

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnCancel() override;

private:
    void RunRestore();

    bool m_running = false;
    bool m_completed = false;
    int m_stop = 0;
    CLinkStatic m_label;
    CSkinProgressCtrl m_bar;
};
