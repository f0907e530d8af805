#include "optimizer/OptimizeOptionDlg.h"

#include "optimizer/OptimizerSkins.h"
#include "res/PopupIds.h"

COptimizeOptionDlg::COptimizeOptionDlg() : CSkinnedDialog(OptimizeOptionsSkin), m_options("000000") {}

void COptimizeOptionDlg::SetOptionString(const std::string& options)
{
    m_options = options;
    m_values = ParseOptionString(options);
    if (m_hWnd)
        UpdateData(false);
}

void COptimizeOptionDlg::DoDataExchange(bool save)
{
    ExchangeRadio(IDC_OPTIONS_RADIO_A, m_values.radioA, save);
    ExchangeRadio(IDC_OPTIONS_RADIO_B, m_values.radioB, save);
    const int checks[] = {IDC_OPTIONS_CHECK1, IDC_OPTIONS_CHECK2, IDC_OPTIONS_CHECK3, IDC_OPTIONS_CHECK4};
    for (int i = 0; i < 4; ++i)
        ExchangeCheck(checks[i], m_values.checks[i], save);
}

void COptimizeOptionDlg::Reset()
{
    m_values = OptionValues();
    UpdateData(false);
}

void COptimizeOptionDlg::OnOK()
{
    UpdateData(true);
    m_options = FormOptionString(m_values);
    CSkinnedDialog::OnOK();
}

bool COptimizeOptionDlg::OnCommand(int id, int code, HWND control)
{
    switch (id)
    {
    case IDC_OPTIONS_OK:
        OnOK();
        return true;
    case IDC_OPTIONS_RESET:
        Reset();
        return true;
    case IDC_POPUP_CLOSE:
        PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
        return true;
    case IDC_OPTIONS_CANCEL:
        OnCancel();
        return true;
    default:
        return CSkinnedDialog::OnCommand(id, code, control);
    }
}
