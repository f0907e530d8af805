#include "optimizer/TimedWorkDialog.h"

#include "optimizer/OptimizerTexts.h"
#include "platform/MessageBox.h"
#include "res/PopupIds.h"

namespace {
const UINT_PTR StartTimer = 1;
}

CTimedWorkDialog::CTimedWorkDialog(int templateId, const char* busyCloseText)
    : CSkinnedDialog(templateId), m_busyCloseText(busyCloseText)
{
}

void CTimedWorkDialog::ArmStartTimer()
{
    SetTimer(m_hWnd, StartTimer, 100, nullptr);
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

bool CTimedWorkDialog::OnCommand(int id, int code, HWND control)
{
    if (id == IDC_PROGRESS_CLOSE || id == IDC_POPUP_CLOSE)
    {
        OnCancel();
        return true;
    }
    return CSkinnedDialog::OnCommand(id, code, control);
}

void CTimedWorkDialog::OnCancel()
{
    if (m_running)
    {
        ShowMessageBox(m_hWnd, m_busyCloseText, OptimizerCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    CSkinnedDialog::OnCancel();
}

void CTimedWorkDialog::OnOK()
{
    OnCancel();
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
