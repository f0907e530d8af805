#include "optimizer/OptimizePage.h"

#include "optimizer/ConnectionDetection.h"
#include "optimizer/ItemString.h"
#include "optimizer/OptimizeOptionDlg.h"
#include "optimizer/OptimizeProgressDlg.h"
#include "optimizer/OptimizerTexts.h"
#include "optimizer/OptimizerSkins.h"
#include "update/PageTexts.h"
#include "optimizer/OptionString.h"
#include "optimizer/RestoreDlg.h"
#include "platform/MessageBox.h"
#include "registry/RegStringValue.h"
#include "res/PageIds.h"
#include "store/InstallSettings.h"
#include "ui/BusyWork.h"
#include "ui/DisabledTopWindow.h"
#include "update/AppSettings.h"
#include "update/ApplySettingsToRegistry.h"
#include "update/SettingsStore.h"

#include <exception>

namespace {
const char ProductTypeValue[] = "System\\CurrentControlSet\\Control\\ProductOptions\\ProductType";
const char OptionValue[] = "Software\\ZELKO\\OPTION";
const char DefaultOptions[] = "000000";
const COLORREF ItemTextColor = RGB(31, 73, 105);

void ShowOptimizerBox(HWND owner, const char* text)
{
    ShowMessageBox(owner, text, OptimizerCaption, MB_OK | MB_ICONINFORMATION);
}
}

COptimizePage::COptimizePage() : CPageDialog(OptimizePageSkin) {}

BOOL COptimizePage::OnInitDialog()
{
    m_flag4 = g_appSettings.Flag(AppSettings::OptimizerPageFlag);
    CPageDialog::OnInitDialog();
    m_items.Attach(Item(IDC_OPT_ITEMS));
    FillItemList();
    return TRUE;
}

void COptimizePage::FillItemList()
{
    m_items.AddExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_FLATSB);
    ListView_SetTextColor(m_items.GetSafeHwnd(), ItemTextColor);
    m_items.AddColumn("", 20, LVCFMT_CENTER);
    m_items.AddColumn(ItemColumnTitle, 275, LVCFMT_LEFT);
    m_items.AddColumn(DescriptionColumnTitle, 333, LVCFMT_LEFT);
    int row = 0;
    for (const OptimizeItemRow& item : OptimizeItemRows)
    {
        m_items.InsertRow(row, "");
        m_items.SetCell(row, 1, item.item);
        m_items.SetCell(row, 2, item.description);
        m_items.SetCheck(row, item.checkedAtStart);
        ++row;
    }
}

void COptimizePage::DoDataExchange(bool save)
{
    ExchangeCheck(IDC_OPT_FLAG4, m_flag4, save);
}

std::string COptimizePage::BuildItemString() const
{
    std::vector<bool> rows;
    for (int row = 0; row < m_items.RowCount(); ++row)
        rows.push_back(m_items.GetCheck(row));
    return ::BuildItemString(rows);
}

bool COptimizePage::OnCommand(int id, int code, HWND control)
{
    if (code == BN_CLICKED)
    {
        switch (id)
        {
        case IDC_OPT_OPTIMIZE:
            OnOptimize();
            return true;
        case IDC_OPT_RESTORE:
            OnRestore();
            return true;
        case IDC_OPT_CLEAN_START_PROGRAMS:
            return true;  // hidden and disabled: nothing to do
        }
    }
    return CPageDialog::OnCommand(id, code, control);
}

void COptimizePage::OnOptimize()
{
    CRegStringValue productType(ProductTypeValue, "", false, HKEY_LOCAL_MACHINE);
    if (productType.Read() == "ServerNT")
    {
        ShowOptimizerBox(m_hWnd, ServerRefusedText);
        return;
    }

    CRegStringValue stored(OptionValue, DefaultOptions, false, HKEY_CURRENT_USER);
    std::string options = stored.Read();

    COptimizeOptionDlg optionDlg;
    optionDlg.SetOptionString(options);
    if (optionDlg.DoModal(m_hWnd) != IDOK)
        return;
    // From the options dialog to the end of the progress dialog the window stays disabled:
    // the detection and the dialogs would each enable it for a moment in between.
    CDisabledTopWindow disabled(m_hWnd);
    options = optionDlg.GetOptionString();

    // Refused before anything is stored: the previous option string stays.
    if (OptionsNameIisServer(options))
    {
        ShowOptimizerBox(m_hWnd, IisRefusedText);
        return;
    }

    try
    {
        InstallSettings settings;
        CurrentInstallSettings(settings, nullptr);
        // A silent WHOIS server costs seconds: asked off the window thread, which keeps
        // the window answering with the window disabled meanwhile.
        std::string digits;
        RunWhileBusy(m_hWnd, [&] { digits = DetectConnectionDigits(settings); });
        options = WithConnectionDigits(digits, options);
        stored.Assign(options);  // written only when it changed
    }
    catch (const std::exception&)
    {
        ShowOptimizerBox(m_hWnd, SystemErrorText);
        return;
    }

    COptimizeProgressDlg progressDlg;
    progressDlg.SetMode(1);
    progressDlg.SetItemString(BuildItemString());
    progressDlg.SetOptionString(options);
    progressDlg.DoModal(m_hWnd);
}

void COptimizePage::OnRestore()
{
    if (ShowMessageBox(m_hWnd, RestoreQuestionText, RestoreCaption, MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return;
    CRestoreDlg restoreDlg;
    restoreDlg.DoModal(m_hWnd);
}

void COptimizePage::Apply()
{
    UpdateData(true);
    g_appSettings.SetFlag(AppSettings::OptimizerPageFlag, m_flag4 ? 1 : 0);
    ApplySettingsToRegistry(0);
    SaveSettings();
    ShowMessageBox(nullptr, SystemSettingsAppliedText, PageMessageCaption, MB_OK | MB_ICONINFORMATION);
}
