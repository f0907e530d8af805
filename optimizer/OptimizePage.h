#pragma once

#include "res/DialogIds.h"
#include "ui/ListView.h"
#include "ui/PageDialog.h"

#include <string>

// Template 104, the optimization page: the clean-up item list, the optimize and restore
// buttons, and check 1042 (flag 4 of the preferences, stored by apply).
class COptimizePage : public CPageDialog
{
public:
    static const int TemplateId = IDD_OPTIMIZE_PAGE;

    COptimizePage();

    // The run's item string from the list's check boxes.
    std::string BuildItemString() const;

    void Apply() override;

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    void DoDataExchange(bool save) override;

private:
    void FillItemList();
    void OnOptimize();
    void OnRestore();

    CListView m_items;
    int m_flag4 = 0;
};
