#pragma once

#include "optimizer/OptionString.h"
#include "res/DialogIds.h"
#include "ui/SkinnedDialog.h"

#include <string>

// Template 111, asked before every run: the four option checks (their labels are
// drawn on the background) and two hidden radio groups, as a six-digit option string.
class COptimizeOptionDlg : public CSkinnedDialog
{
public:
    static const int TemplateId = IDD_OPTIMIZE_OPTIONS;

    COptimizeOptionDlg();

    void SetOptionString(const std::string& options);
    const std::string& GetOptionString() const { return m_options; }

protected:
    bool OnCommand(int id, int code, HWND control) override;
    // 1060 and Enter alike: the option string from the ticks, then OK.
    void OnOK() override;
    void DoDataExchange(bool save) override;

private:
    void Reset();

    std::string m_options;
    OptionValues m_values;
};
