#pragma once

#include "ui/SkinnedDialog.h"

// The pattern of dialogs that host one piece of work: the work starts from a one-shot
// timer 100 ms after the dialog appears (so it is painted first), and while the dialog
// is busy every close (its close buttons, Esc, Enter) is refused with a box instead.
class CTimedWorkDialog : public CSkinnedDialog
{
public:
    // closeButtonId: the dialog's own close button besides the title bar's (0: none).
    // The refusal box shows busyCloseText under caption.
    CTimedWorkDialog(const DialogSkin& skin, int closeButtonId, const char* busyCloseText, const char* caption);

    bool Running() const { return m_running; }

protected:
    // Arms the start timer; call at the end of OnInitDialog.
    void ArmStartTimer();
    // The work, run once from the timer with the running flag set.
    virtual void DoWork() = 0;
    // Whether a close is refused now: while the work runs, unless a dialog says more.
    virtual bool Busy() const { return m_running; }
    // Tells the user the dialog cannot close yet; true when it was busy.
    bool RefuseCloseWhileBusy();
    // The close buttons and Enter: the dialog's cancel, unless a dialog says otherwise.
    virtual void CloseCommand();

    // Esc and Enter while busy are refused before the dialog keys make commands of them.
    bool PreTranslateMessage(MSG* msg) override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnCancel() override;
    // Enter: there is no OK, so it is a close like the others.
    void OnOK() override;

private:
    void StartWork();

    int m_closeButtonId;
    const char* m_busyCloseText;
    const char* m_caption;
    bool m_running = false;
};
