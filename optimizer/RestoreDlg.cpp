#include "optimizer/RestoreDlg.h"

#include "optimizer/OptimizerTexts.h"
#include "optimizer/OptimizerSkins.h"
#include "optimizer/RestoreWork.h"
#include "res/ImageIds.h"
#include "res/PopupIds.h"

CRestoreDlg::CRestoreDlg() : CTimedWorkDialog(RestoreSkin, IDC_PROGRESS_CLOSE, RestoreBusyCloseText, OptimizerCaption)
{
}

BOOL CRestoreDlg::OnInitDialog()
{
    CTimedWorkDialog::OnInitDialog();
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
    ArmStartTimer();
    return TRUE;
}

void CRestoreDlg::SetBarPosition(int position)
{
    m_bar.SetPos(position);
}

void CRestoreDlg::DoWork()
{
    m_completed = PerformRestore(this, m_stop, m_hWnd);
    EndDialog(IDOK);
}
