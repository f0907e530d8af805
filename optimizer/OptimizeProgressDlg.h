#pragma once

#include "optimizer/OptimizeProgress.h"
#include "ui/TimedWorkDialog.h"
#include "res/DialogIds.h"
#include "ui/LinkStatic.h"
#include "ui/SkinProgressCtrl.h"
#include "ui/WebBrowser2.h"

#include <string>

// Template 109: hosts one optimization run. The run starts from a one-shot timer once
// the dialog is painted, reports into the dialog's labels, log box, bar and browser,
// and the dialog refuses to close until it has ended.
class COptimizeProgressDlg : public CTimedWorkDialog, public IOptimizeProgress
{
public:
    static const int TemplateId = IDD_OPTIMIZE_PROGRESS;

    COptimizeProgressDlg();

    void SetMode(int mode) { m_mode = mode; }
    void SetItemString(const std::string& items) { m_items = items; }
    void SetOptionString(const std::string& options) { m_options = options; }

    // What the run shows.
    void SetBarPosition(int position) override;
    void ShowStep(int label, const std::string& text) override;
    void ShowLog(const std::string& logText) override;
    void Navigate(const std::string& url) override;

protected:
    BOOL OnInitDialog() override;
    // StartRun: one run of the engine, then its closing text.
    void DoWork() override;

private:
    CLinkStatic& Label(int label);

    int m_mode = 1;
    std::string m_items;
    std::string m_options;
    CLinkStatic m_step1, m_step2, m_step3;
    CSkinProgressCtrl m_bar;
    CWebBrowser2 m_browser;
};
