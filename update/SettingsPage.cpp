#include "update/SettingsPage.h"

#include "platform/MessageBox.h"
#include "res/PageIds.h"
#include "update/AppSettings.h"
#include "update/ApplySettingsToRegistry.h"
#include "update/PageSkins.h"
#include "update/PageTexts.h"
#include "update/RestartRequest.h"
#include "update/SettingsStore.h"

CSettingsPage::CSettingsPage() : CPageDialog(SettingsPageSkin) {}

BOOL CSettingsPage::OnInitDialog()
{
    // Background 155 and the four header bitmaps.
    CPageDialog::OnInitDialog();
    m_startWithWindows = g_appSettings.Flag(AppSettings::StartWithWindowsFlag) ? 1 : 0;
    m_flag6 = g_appSettings.Flag(AppSettings::NotifyUpdatesFlag) ? 1 : 0;
    m_restart = g_appSettings.Flag(AppSettings::RestartAfterSettingsApplyFlag) ? 1 : 0;
    m_radio = g_appSettings.Flag(AppSettings::SettingsRadioFlag) == 1 ? 0 : 1;
    m_startPage = g_appSettings.startPage;
    SetDlgItemTextA(m_hWnd, IDC_SET_START_PAGE, m_startPage.c_str());
    UpdateData(false);
    return TRUE;
}

void CSettingsPage::DoDataExchange(bool save)
{
    ExchangeText(IDC_SET_START_PAGE, m_startPage, save);
    ExchangeCheck(IDC_SET_FLAG5, m_startWithWindows, save);
    ExchangeCheck(IDC_SET_FLAG6, m_flag6, save);
    ExchangeCheck(IDC_SET_FLAG7, m_restart, save);
    ExchangeRadio(IDC_SET_RADIO_ON, m_radio, save);
}

void CSettingsPage::Apply()
{
    UpdateData(true);
    // The record holds about 120 bytes; a longer address is refused whole rather than cut,
    // and the edit keeps what the user typed.
    AppSettings changed = g_appSettings;
    if (!changed.SetStartPage(m_startPage))
    {
        ShowMessageBox(nullptr, StartPageTooLongText, PageMessageCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    changed.SetFlag(AppSettings::StartWithWindowsFlag, m_startWithWindows);
    changed.SetFlag(AppSettings::NotifyUpdatesFlag, m_flag6);
    changed.SetFlag(AppSettings::RestartAfterSettingsApplyFlag, m_restart);
    changed.SetFlag(AppSettings::SettingsRadioFlag, m_radio == 0 ? 1 : 0);
    g_appSettings = changed;
    ApplySettingsToRegistry(1);
    SaveSettings();
    ShowMessageBox(nullptr, EnvironmentSettingsAppliedText, PageMessageCaption, MB_OK | MB_ICONINFORMATION);
    // After the confirmation: the restart closes this window before the new instance starts.
    if (m_restart == 1)
        RequestRestart();
}
