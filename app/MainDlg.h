#pragma once

#include "update/MalwarePage.h"
#include "optimizer/OptimizePage.h"
#include "update/SettingsPage.h"
#include "res/DialogIds.h"
#include "ui/HomePage.h"
#include "ui/SkinnedDialog.h"

#include <string>

// The one top-level window: borderless, skinned and rounded, with the four pages as
// child dialogs over the page area and five tab buttons above them.
class CMainDlg : public CSkinnedDialog
{
public:
    static const int TemplateId = IDD_MAIN;

    CMainDlg();
    // Removes the working files the other parts leave behind.
    ~CMainDlg() override;

    void SetPageNumber(int pageNumber) { m_pageNumber = pageNumber; }
    int PageNumber() const { return m_pageNumber; }
    void SetProgramDir(const char* dir) { m_programDir = dir; }

    // The page object of a page number, or null.
    CPageDialog* PageFor(int pageNumber);

    bool PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void SelectTab(int tabId);
    void ShowPage(int pageNumber);
    void PlacePages();

    CMalwarePage m_malwarePage;
    COptimizePage m_optimizePage;
    CHomePage m_homePage;
    CSettingsPage m_settingsPage;
    int m_pageNumber = 0;
    std::string m_programDir;
};
