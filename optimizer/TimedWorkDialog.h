#pragma once

#include "ui/SkinnedDialog.h"

// The pattern of the progress and restore dialogs: the work starts from a one-shot
// timer 100 ms after the dialog appears (so it is painted first), and while it runs
// every close (1036, 1014, Esc, Enter) is refused with a box instead.
class CTimedWorkDialog : public CSkinnedDialog
{
public:
    CTimedWorkDialog(int templateId, const char* busyCloseText);

    bool Running() const { return m_running; }

protected:
    // Arms the start timer; call at the end of OnInitDialog.
    void ArmStartTimer();
    // The work, run once from the timer with the running flag set.
    virtual void DoWork() = 0;

    bool OnCommand(int id, int code, HWND control) override;
    bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnCancel() override;
    // Enter: there is no OK, so it is a close like the others.
    void OnOK() override;

private:
    void StartWork();

    const char* m_busyCloseText;
    bool m_running = false;
};
