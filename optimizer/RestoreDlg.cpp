#include "optimizer/RestoreDlg.h"

#include "optimizer/OptimizerTexts.h"
#include "optimizer/RestoreWork.h"
#include "platform/MessageBox.h"
#include "res/ImageIds.h"
#include "res/PopupIds.h"

namespace {
const UINT_PTR StartTimer = 1;
}

CRestoreDlg::CRestoreDlg() : CSkinnedDialog(TemplateId) {}

BOOL CRestoreDlg::OnInitDialog()
{
    CSkinnedDialog::OnInitDialog();
    m_icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_MAIN));
    m_label.SubclassDlgItem(IDC_RESTORE_LABEL, m_hWnd);
    m_label.SetFontSize(9);
    m_label.SetTextColor(0x0000FF);
    m_label.SetBkColor(0xF9F2EC);
    m_label.SetFontBold(true);
    m_label.SetText(RestoreLabelText);
    m_bar.SubclassDlgItem(IDC_RESTORE_BAR, m_hWnd);
    m_bar.SetRange(0, 100);
    m_bar.m_startColor = 0x288700;
    m_bar.m_endColor = 0x0000FF;
    m_bar.m_textColor = 0xFF0000;
    m_bar.m_bkColor = 0xFFFFFF;
    m_bar.m_showPercent = true;
    SetTimer(m_hWnd, StartTimer, 100, nullptr);
    return TRUE;
}

void CRestoreDlg::SetBarPosition(int position)
{
    m_bar.SetPos(position);
}

void CRestoreDlg::RunRestore()
{
    if (m_running)
        return;
    m_running = true;
    try
    {
        m_completed = PerformRestore(this, m_stop, m_hWnd);
    }
    catch (...)
    {
        m_running = false;
        throw;
    }
    m_running = false;
    EndDialog(IDOK);
}

bool CRestoreDlg::OnCommand(int id, int code, HWND control)
{
    if (id == IDC_PROGRESS_CLOSE || id == IDC_POPUP_CLOSE)
    {
        OnCancel();
        return true;
    }
    return CSkinnedDialog::OnCommand(id, code, control);
}

void CRestoreDlg::OnCancel()
{
    if (m_running)
    {
        ShowMessageBox(m_hWnd, RestoreBusyCloseText, OptimizerCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    CSkinnedDialog::OnCancel();
}

bool CRestoreDlg::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (msg == WM_TIMER && wParam == StartTimer)
    {
        KillTimer(m_hWnd, StartTimer);
        RunRestore();
        result = 0;
        return true;
    }
    return CSkinnedDialog::OnMessage(msg, wParam, lParam, result);
}
