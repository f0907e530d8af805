#pragma once

#include "res/DialogIds.h"
#include "ui/PageDialog.h"

#include <string>

// Template 106, the settings page: the browser's start page, start with Windows, two
// stored preferences (flags 6 and 8) and the restart after applying.
class CSettingsPage : public CPageDialog
{
public:
    static const int TemplateId = IDD_SETTINGS_PAGE;

    CSettingsPage();

    // Flags 5 to 8 and the start page into the record, the registry (with the system
    // entries) and conf.xdb; then the confirmation, and the restart when 1039 is checked.
    void Apply() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(bool save) override;

private:
    int m_startWithWindows = 0;  // 1037
    int m_flag6 = 0;             // 1038
    int m_restart = 0;           // 1039
    int m_radio = 0;             // 0: 1050 selected (flag 8 = 1), 1: 1051
    std::string m_startPage;     // 1048
};
