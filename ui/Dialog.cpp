#include "ui/Dialog.h"

#include "ui/BusyWork.h"
#include "ui/DisabledTopWindow.h"
#include "ui/GdiObjects.h"
#include "ui/WindowErrors.h"

#include <algorithm>
#include <vector>

namespace {
bool g_colorsSet;
COLORREF g_textColor;
CBrushOwner g_backgroundBrush;
}

CDialog::CDialog(int templateId) : m_templateId(templateId) {}

CDialog::~CDialog()
{
    DestroyWindow();
}

void CDialog::SetDialogColors(COLORREF background, COLORREF text)
{
    g_backgroundBrush.Reset(CreateSolidBrush(background));
    g_textColor = text;
    g_colorsSet = true;
}

INT_PTR CDialog::DoModal(HWND owner)
{
    // The owner is always a top-level window: the main window when none is named, the
    // main window when a page is named. Disabling it keeps every page, tab and button
    // of the window out of reach while the dialog runs.
    owner = owner ? GetAncestor(owner, GA_ROOT) : MainWindow();
    m_modal = true;
    m_ended = false;
    m_result = -1;
    HWND hwnd = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(m_templateId), owner,
                                   &CDialog::DialogProc, reinterpret_cast<LPARAM>(this));
    if (!hwnd)
    {
        m_modal = false;
        return -1;
    }
    {
        // The owner comes back, enabled and active, before the dialog is destroyed, so that
        // the activation goes to it.
        CDisabledTopWindow disabled(owner);
        if (!m_ended && !IsWindowVisible(hwnd))
            ShowWindow(hwnd, SW_SHOWNORMAL);

        MSG msg;
        while (!m_ended)
        {
            BOOL got = GetMessageA(&msg, nullptr, 0, 0);
            if (got == 0)
            {
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            if (got < 0)
                break;
            if (!WalkPreTranslate(&msg))
            {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
    }
    DestroyWindow();
    m_modal = false;
    return m_result;
}

bool CDialog::Create(HWND parent)
{
    if (m_hWnd)
        return false;
    HWND hwnd = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(m_templateId), parent,
                                   &CDialog::DialogProc, reinterpret_cast<LPARAM>(this));
    return hwnd != nullptr;
}

void CDialog::DestroyWindow()
{
    if (m_hWnd && IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    Detach();
}

void CDialog::EndDialog(int result)
{
    m_result = result;
    if (m_modal)
    {
        m_ended = true;
        if (m_hWnd)
            PostMessageA(m_hWnd, WM_NULL, 0, 0);  // wake the modal loop
    }
    else if (m_hWnd)
    {
        ShowWindow(m_hWnd, SW_HIDE);
    }
}

// From the message's window up to this dialog, each window object may take the message.
bool CDialog::WalkPreTranslate(MSG* msg)
{
    for (HWND h = msg->hwnd; h; h = GetParent(h))
    {
        CWnd* wnd = FromHandle(h);
        if (wnd && wnd->PreTranslateMessage(msg))
            return true;
        if (h == m_hWnd)
            return false;
    }
    return m_hWnd && msg->hwnd != m_hWnd && PreTranslateMessage(msg);
}

bool CDialog::PreTranslateMessage(MSG* msg)
{
    return m_hWnd && IsDialogMessageA(m_hWnd, msg);
}

bool CDialog::UpdateData(bool save)
{
    if (!m_hWnd)
        return false;
    DoDataExchange(save);
    return true;
}

void CDialog::DoDataExchange(bool) {}

void CDialog::ExchangeCheck(int id, int& value, bool save)
{
    if (save)
        value = IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED ? 1 : 0;
    else
        CheckDlgButton(m_hWnd, id, value ? BST_CHECKED : BST_UNCHECKED);
}

void CDialog::ExchangeText(int id, std::string& value, bool save)
{
    if (save)
    {
        HWND item = Item(id);
        int len = item ? GetWindowTextLengthA(item) : 0;
        std::vector<char> buffer(len + 1);
        if (item)
            GetWindowTextA(item, buffer.data(), len + 1);
        value = buffer.data();
    }
    else
    {
        SetDlgItemTextA(m_hWnd, id, value.c_str());
    }
}

void CDialog::ExchangeRadio(int firstId, int& value, bool save)
{
    HWND first = Item(firstId);
    if (!first)
        return;
    int index = 0;
    if (save)
        value = -1;
    for (HWND button = first; button; button = GetWindow(button, GW_HWNDNEXT), ++index)
    {
        if (button != first && (GetWindowLongA(button, GWL_STYLE) & WS_GROUP))
            break;
        if (save)
        {
            if (SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED && value < 0)
                value = index;
        }
        else
        {
            SendMessageA(button, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
}

void CDialog::CenterOverOwner()
{
    RECT self;
    if (!GetWindowRect(m_hWnd, &self))
        return;
    HWND owner = GetWindow(m_hWnd, GW_OWNER);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    if (!GetMonitorInfoA(MonitorFromWindow(owner ? owner : m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    const RECT& area = monitor.rcWork;
    RECT over = area;
    if (owner && IsWindowVisible(owner) && !IsIconic(owner))
        GetWindowRect(owner, &over);
    int width = self.right - self.left;
    int height = self.bottom - self.top;
    int x = over.left + (over.right - over.left - width) / 2;
    int y = over.top + (over.bottom - over.top - height) / 2;
    x = std::max<int>(area.left, std::min<int>(x, area.right - width));
    y = std::max<int>(area.top, std::min<int>(y, area.bottom - height));
    SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(false);
    return TRUE;
}

bool CDialog::OnCommand(int, int, HWND)
{
    return false;
}

void CDialog::OnOK()
{
    UpdateData(true);
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

bool CDialog::OnMessage(UINT, WPARAM, LPARAM, LRESULT&)
{
    return false;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    CDialog* self;
    if (msg == WM_INITDIALOG)
    {
        self = reinterpret_cast<CDialog*>(lParam);
        self->Attach(hwnd);
    }
    else
    {
        self = static_cast<CDialog*>(FromHandle(hwnd));
    }
    if (!self)
        return FALSE;
    INT_PTR result = FALSE;
    try
    {
        result = self->HandleMessage(msg, wParam, lParam);
    }
    catch (...)
    {
        ReportWindowException(hwnd);
        result = FALSE;
    }
    if (msg == WM_NCDESTROY)
        self->Detach();
    return result;
}

namespace {
// Owner-drawn buttons also notify double clicks; their command is the click alone.
bool IsOwnerDrawnButton(HWND control)
{
    char cls[16] = {};
    if (!control || !GetClassNameA(control, cls, sizeof cls) || lstrcmpiA(cls, "Button") != 0)
        return false;
    return (GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW;
}
}

INT_PTR CDialog::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_INITDIALOG)
        return OnInitDialog();

    if (msg == WM_SETCURSOR && WaitCursorShown())
    {
        SetCursor(LoadCursorA(nullptr, IDC_WAIT));
        SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, TRUE);
        return TRUE;
    }

    if (msg == WM_SYSCOLORCHANGE)
    {
        // Controls learn of new system colours only from their parent.
        for (HWND child = GetWindow(m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            SendMessageA(child, WM_SYSCOLORCHANGE, wParam, lParam);
    }

    LRESULT result = 0;
    if (OnMessage(msg, wParam, lParam, result))
    {
        switch (msg)
        {
        // These return their result directly from a dialog procedure.
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
        case WM_COMPAREITEM:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
        case WM_QUERYDRAGICON:
            return static_cast<INT_PTR>(result);
        default:
            SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, result);
            return TRUE;
        }
    }

    switch (msg)
    {
    case WM_COMMAND: {
        int id = LOWORD(wParam);
        HWND control = reinterpret_cast<HWND>(lParam);
        if (HIWORD(wParam) != BN_CLICKED && IsOwnerDrawnButton(control))
            return TRUE;
        if (OnCommand(id, HIWORD(wParam), control))
            return TRUE;
        if (id == IDOK)
            OnOK();
        else if (id == IDCANCEL)
            OnCancel();
        return TRUE;
    }
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        if (CWnd* control = FromHandle(item->hwndItem))
        {
            control->DrawItem(item);
            return TRUE;
        }
        return FALSE;
    }
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        if (g_colorsSet)
        {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, g_textColor);
            SetBkMode(dc, TRANSPARENT);
            return reinterpret_cast<INT_PTR>(g_backgroundBrush.Get());
        }
        return FALSE;
    default:
        return FALSE;
    }
}
