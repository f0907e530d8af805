#include "app/MainDlg.h"

#include "app/MainDlgSkin.h"
#include "platform/DeleteFilesMatching.h"
#include "app/PageTable.h"
#include "platform/ProgramDir.h"
#include "app/RunHeaderCommand.h"
#include "platform/ShellFolders.h"
#include "res/ImageIds.h"
#include "res/MainDlgIds.h"
#include "scanner/Quarantine.h"
#include "store/ReplacementLeftovers.h"
#include "update/MergeUpdateLogs.h"
#include "update/SettingsStore.h"

CMainDlg::CMainDlg() : CSkinnedDialog(MainDialogSkin)
{
    m_icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_MAIN));
    // Temporary containers a crash left in the Internet cache.
    DeleteFilesMatching(InternetCacheFolder().c_str(), "*.gdb");
}

CMainDlg::~CMainDlg()
{
    DestroyWindow();
    std::string dir = m_programDir.empty() ? std::string(ProgramDir) : m_programDir;
    DeleteFilesMatching((dir + "\\temp").c_str(), "*.*");
    DeleteFilesMatching((dir + "\\db").c_str(), "*.new");
    DeleteFilesMatching(InternetCacheFolder().c_str(), "*.gdb");
    if (CWnd::MainWindow() == m_hWnd || !IsWindow(CWnd::MainWindow()))
        CWnd::SetMainWindow(nullptr);
}

CPageDialog* CMainDlg::PageFor(int pageNumber)
{
    switch (pageNumber)
    {
    case 1:
        return &m_malwarePage;
    case 2:
        return &m_optimizePage;
    case 3:
        return &m_homePage;
    case 4:
        return &m_settingsPage;
    default:
        return nullptr;
    }
}

BOOL CMainDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CWnd::SetMainWindow(m_hWnd);
    SendMessageA(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_icon));
    SendMessageA(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_icon));
    ApplyFrame();  // system menu, "ZELKO Main", background 149

    // Left-overs of replacements a crash interrupted, before anything replaces again.
    std::string dir = m_programDir.empty() ? std::string(ProgramDir) : m_programDir;
    for (const char* folder : {"\\db", "\\SystemBackup", "\\SystemBackup\\StartProg"})
        DeleteReplacementLeftovers((dir + folder).c_str());
    // The quarantine's own left-overs; a kept copy a crash left out of its index goes back
    // into it, one that does not read stays where it is (kwzcli quarantine list names it).
    std::vector<std::string> unreadable;
    CQuarantine(dir + "\\SystemBackup\\Quarantine").Tidy(unreadable);

    LoadSettings();
    MergeUpdateLogs();

    // Pages in the order 107, 104, 105, 106, all hidden at first.
    CPageDialog* pages[] = {&m_malwarePage, &m_optimizePage, &m_homePage, &m_settingsPage};
    for (CPageDialog* page : pages)
    {
        page->Create(m_hWnd);
        ShowWindow(page->GetSafeHwnd(), SW_HIDE);
    }

    ApplyButtons();
    ApplyOutline();

    const PageRow* row = FindPageRow(m_pageNumber);
    if (CPageDialog* page = PageFor(m_pageNumber))
        ShowWindow(page->GetSafeHwnd(), SW_SHOW);
    SelectTab(row ? row->tabId : 0);
    return TRUE;
}

void CMainDlg::SelectTab(int tabId)
{
    for (int id = IDC_MAIN_TAB_MALWARE; id <= IDC_MAIN_TAB_UPDATE; ++id)  // consecutive ids
        if (CSkinButton* tab = SkinButton(id))
            tab->SetSelected(false);
    if (CSkinButton* tab = SkinButton(tabId))
        tab->SetSelected(true);
}

void CMainDlg::ShowPage(int pageNumber)
{
    if (m_pageNumber == pageNumber)
        return;
    if (CPageDialog* current = PageFor(m_pageNumber))
        ShowWindow(current->GetSafeHwnd(), SW_HIDE);
    if (CPageDialog* next = PageFor(pageNumber))
        ShowWindow(next->GetSafeHwnd(), SW_SHOW);
    m_pageNumber = pageNumber;
    const PageRow* row = FindPageRow(pageNumber);
    SelectTab(row ? row->tabId : 0);
}

void CMainDlg::PlacePages()
{
    HWND area = Item(IDC_MAIN_PAGE_AREA);
    if (!area)
        return;
    RECT rect;
    GetWindowRect(area, &rect);
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    for (int n = 1; n <= 4; ++n)
        if (HWND page = PageFor(n)->GetSafeHwnd())
            MoveWindow(page, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

bool CMainDlg::OnCommand(int id, int code, HWND control)
{
    switch (id)
    {
    case IDC_MAIN_TAB_MALWARE:
    case IDC_MAIN_TAB_OPTIMIZE:
    case IDC_MAIN_TAB_HOME:
    case IDC_MAIN_TAB_SETTINGS:
        ShowPage(id - IDC_MAIN_TAB_MALWARE + 1);
        return true;
    case IDC_MAIN_TAB_UPDATE:
        // The tab look-alike: selected, while the page stays as it is.
        SelectTab(IDC_MAIN_TAB_UPDATE);
        RunHeaderCommand(m_hWnd, TemplateId, id);
        return true;
    case IDC_MAIN_TASK_MANAGER:
        RunHeaderCommand(m_hWnd, TemplateId, id);
        return true;
    case IDC_MAIN_CLOSE:
        PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
        return true;
    case IDC_MAIN_APPLY:
        if (m_pageNumber == 1 || m_pageNumber == 2 || m_pageNumber == 4)
            PageFor(m_pageNumber)->Apply();
        return true;
    default:
        return CSkinnedDialog::OnCommand(id, code, control);
    }
}

bool CMainDlg::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (msg == WM_SHOWWINDOW && wParam)
        PlacePages();  // and let the dialog go on showing itself
    return CSkinnedDialog::OnMessage(msg, wParam, lParam, result);
}

bool CMainDlg::PreTranslateMessage(MSG* msg)
{
    // Return and Escape never reach the dialog keys, so they can neither close the
    // window nor press a button.
    if (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN)
        return false;
    return CSkinnedDialog::PreTranslateMessage(msg);
}
