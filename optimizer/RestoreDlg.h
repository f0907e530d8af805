#pragma once

#include "optimizer/ProgressBar.h"
#include "ui/TimedWorkDialog.h"
#include "res/DialogIds.h"
#include "ui/LinkStatic.h"
#include "ui/SkinProgressCtrl.h"

// Template 110: hosts the restore. The work starts from a one-shot timer once the
// dialog is painted; the dialog refuses to close meanwhile and closes itself after.
class CRestoreDlg : public CTimedWorkDialog, public IProgressBar
{
public:
    static const int TemplateId = IDD_RESTORE;

    CRestoreDlg();

    // Whether the restore ran and completed (valid once the dialog has closed).
    bool Completed() const { return m_completed; }

    void SetBarPosition(int position) override;

protected:
    BOOL OnInitDialog() override;
    // The restore work, then the dialog closes itself.
    void DoWork() override;

private:
    bool m_completed = false;
    int m_stop = 0;
    CLinkStatic m_label;
    CSkinProgressCtrl m_bar;
};
