#include "ui/TimedWorkDialog.h"

#include "platform/MessageBox.h"
#include "res/PopupIds.h"

namespace {
const UINT_PTR StartTimer = 1;
const UINT StartDelayMs = 100;
}

CTimedWorkDialog::CTimedWorkDialog(const DialogSkin& skin, int closeButtonId, const char* busyCloseText,
                                   const char* caption)
    : CSkinnedDialog(skin), m_closeButtonId(closeButtonId), m_busyCloseText(busyCloseText), m_caption(caption)
{
}

void CTimedWorkDialog::ArmStartTimer()
{
    SetTimer(m_hWnd, StartTimer, StartDelayMs, nullptr);
}

void CTimedWorkDialog::StartWork()
{
    if (m_running)
        return;
    m_running = true;
    try
    {
        DoWork();
    }
    catch (...)
    {
        // The window boundary reports it; the dialog must still be closable.
        m_running = false;
        throw;
    }
    m_running = false;
}

bool CTimedWorkDialog::RefuseCloseWhileBusy()
{
    if (!Busy())
        return false;
    ShowMessageBox(m_hWnd, m_busyCloseText, m_caption, MB_OK | MB_ICONINFORMATION);
    return true;
}

void CTimedWorkDialog::CloseCommand()
{
    OnCancel();
}

bool CTimedWorkDialog::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN) && Busy())
    {
        RefuseCloseWhileBusy();
        return true;
    }
    return CSkinnedDialog::PreTranslateMessage(msg);
}

bool CTimedWorkDialog::OnCommand(int id, int code, HWND control)
{
    if (id == IDC_POPUP_CLOSE || (m_closeButtonId && id == m_closeButtonId))
    {
        CloseCommand();
        return true;
    }
    return CSkinnedDialog::OnCommand(id, code, control);
}

void CTimedWorkDialog::OnCancel()
{
    if (RefuseCloseWhileBusy())
        return;
    CSkinnedDialog::OnCancel();
}

void CTimedWorkDialog::OnOK()
{
    CloseCommand();
}

bool CTimedWorkDialog::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (msg == WM_TIMER && wParam == StartTimer)
    {
        KillTimer(m_hWnd, StartTimer);
        StartWork();
        result = 0;
        return true;
    }
    return CSkinnedDialog::OnMessage(msg, wParam, lParam, result);
}
