#include "optimizer/OptimizeProgressDlg.h"

#include "optimizer/Optimizer.h"
#include "optimizer/OptimizerSkins.h"
#include "optimizer/OptimizerTexts.h"
#include "platform/MessageBox.h"
#include "platform/ProgramDir.h"
#include "res/ImageIds.h"
#include "res/PopupIds.h"
#include "ui/DialogIcon.h"

#include <cstdio>

namespace {
const COLORREF LabelText = 0x0000FF;
const COLORREF LabelBackground = 0xF9F2EC;

// The page shown before the run: "file://<dir>/ProgressPage/00.htm".
std::string FirstPageAddress()
{
    char url[MAX_PATH + 64];
    std::snprintf(url, sizeof(url), "file://%s/%s/00.htm", ProgramDir, "ProgressPage");
    std::string address(url);
    for (size_t at; (at = address.find("\\\\")) != std::string::npos;)
        address.erase(at, 1);
    return address;
}
}

COptimizeProgressDlg::COptimizeProgressDlg()
    : CTimedWorkDialog(OptimizeProgressSkin, IDC_PROGRESS_CLOSE, RunBusyCloseText, OptimizerCaption)
{
}

BOOL COptimizeProgressDlg::OnInitDialog()
{
    CTimedWorkDialog::OnInitDialog();
    SetDialogIcon(m_hWnd, IDI_MAIN);
    m_icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_MAIN));

    const int labels[] = {IDC_PROGRESS_STEP1, IDC_PROGRESS_STEP2, IDC_PROGRESS_STEP3};
    for (int i = 0; i < 3; ++i)
    {
        CLinkStatic& label = Label(i + 1);
        label.SubclassDlgItem(labels[i], m_hWnd);
        label.SetFontSize(9);
        label.SetTextColor(LabelText);
        label.SetBkColor(LabelBackground);
    }
    m_bar.SubclassDlgItem(IDC_PROGRESS_BAR, m_hWnd);
    m_bar.SetRange(0, 100);
    m_bar.m_startColor = 0x0000FF;
    m_bar.m_endColor = 0x288700;
    m_bar.m_showPercent = true;
    m_browser.SubclassDlgItem(IDC_PROGRESS_BROWSER, m_hWnd);
    Navigate(FirstPageAddress());
    ArmStartTimer();
    return TRUE;
}

CLinkStatic& COptimizeProgressDlg::Label(int label)
{
    return label == 1 ? m_step1 : label == 2 ? m_step2 : m_step3;
}

void COptimizeProgressDlg::DoWork()
{
    for (int i = 1; i <= 3; ++i)
        Label(i).SetText("");
    SetDlgItemTextA(m_hWnd, IDC_PROGRESS_LOG, "");
    SetBarPosition(0);

    OptimizeRunParams params;
    params.mode = m_mode;
    params.items = m_items;
    params.options = m_options;
    params.stop = 0;
    params.progress = this;
    int result;
    {
        COptimizer optimizer;
        result = optimizer.Run(params);
    }
    ShowMessageBox(m_hWnd, result == 1 ? RunStoppedText : RunDoneText, OptimizerCaption, MB_OK | MB_ICONINFORMATION);
}

void COptimizeProgressDlg::SetBarPosition(int position)
{
    m_bar.SetPos(position);
}

void COptimizeProgressDlg::ShowStep(int label, const std::string& text)
{
    for (int i = 1; i <= 3; ++i)
    {
        Label(i).SetFontBold(false);
        Label(i).SetFlashText(false);
    }
    if (label < 1 || label > 3)
        return;
    CLinkStatic& chosen = Label(label);
    chosen.SetText(text.c_str());
    chosen.SetFontBold(true);
    chosen.SetFlashText(true);
}

void COptimizeProgressDlg::ShowLog(const std::string& logText)
{
    HWND box = Item(IDC_PROGRESS_LOG);
    SetWindowTextA(box, logText.c_str());
    LPARAM last = logText.empty() ? 0 : static_cast<LPARAM>(logText.size() - 1);
    SendMessageA(box, EM_SETSEL, last, last);
    SendMessageA(box, EM_SCROLLCARET, 0, 0);
}

void COptimizeProgressDlg::Navigate(const std::string& url)
{
    m_browser.Navigate(url.c_str(), nullptr, nullptr, nullptr, nullptr);
    // The browser's window text names the page it was sent to, for whoever looks at
    // the window from outside (there may be no engine to render it).
    SetWindowTextA(m_browser.GetSafeHwnd(), url.c_str());
}
