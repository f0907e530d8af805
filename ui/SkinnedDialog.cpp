#include "ui/SkinnedDialog.h"

#include "res/PopupIds.h"
#include "ui/SkinBitmap.h"

CSkinnedDialog::CSkinnedDialog(const DialogSkin& skin) : CDialog(skin.templateId), m_skin(skin)
{
    // Buttons exist before the window, so a dialog can reach them from its constructor on.
    for (int i = 0; i < m_skin.skinnedCount; ++i)
        m_skinned[m_skin.skinned[i].controlId] = std::make_unique<CSkinButton>();
    for (int i = 0; i < m_skin.bitmapCount; ++i)
        m_bitmaps[m_skin.bitmaps[i].controlId] = std::make_unique<CBitmapButton>();
}

CSkinnedDialog::~CSkinnedDialog()
{
    DestroyWindow();
}

CSkinButton* CSkinnedDialog::SkinButton(int id)
{
    auto it = m_skinned.find(id);
    return it == m_skinned.end() ? nullptr : it->second.get();
}

CBitmapButton* CSkinnedDialog::BitmapButton(int id)
{
    auto it = m_bitmaps.find(id);
    return it == m_bitmaps.end() ? nullptr : it->second.get();
}

BOOL CSkinnedDialog::SetBackground(int backgroundId)
{
    CSkinBitmap bitmap;
    if (!bitmap.LoadFromResource(backgroundId, BackgroundType, GetModuleHandleA(nullptr), 0))
        return FALSE;
    m_background.Reset(bitmap.Detach());
    if (m_hWnd)
    {
        InvalidateRect(m_hWnd, nullptr, TRUE);
        UpdateData(false);
    }
    return TRUE;
}

BOOL CSkinnedDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    ApplyFrame();
    ApplyButtons();
    ApplyOutline();
    return TRUE;
}

void CSkinnedDialog::ApplyFrame()
{
    const DialogSkin& skin = m_skin;
    if (skin.title)
    {
        SetWindowLongA(m_hWnd, GWL_STYLE, GetWindowLongA(m_hWnd, GWL_STYLE) | WS_SYSMENU);
        SetWindowTextA(m_hWnd, skin.title);
    }
    SetBackground(skin.backgroundId);
}

void CSkinnedDialog::ApplyButtons()
{
    const DialogSkin& skin = m_skin;
    for (int i = 0; i < skin.skinnedCount; ++i)
    {
        const SkinnedButtonSkin& b = skin.skinned[i];
        CSkinButton* button = SkinButton(b.controlId);
        if (!button->GetSafeHwnd())
            button->SubclassDlgItem(b.controlId, m_hWnd);
        button->SetSkin(b.stripId, ButtonStripType, CSkinButton::DefaultKey);
        if (b.toolTip)
            button->SetToolTipText(b.toolTip);
    }
    for (int i = 0; i < skin.bitmapCount; ++i)
    {
        const BitmapButtonSkin& b = skin.bitmaps[i];
        CBitmapButton* button = BitmapButton(b.controlId);
        if (!button->GetSafeHwnd())
            button->SubclassDlgItem(b.controlId, m_hWnd);
        button->LoadBitmaps(b.normalId, b.pressedId);
        button->SizeToContent();
    }
}

void CSkinnedDialog::ApplyOutline()
{
    if (m_skin.rounded)
    {
        RECT rect;
        GetWindowRect(m_hWnd, &rect);
        CRegionOwner region(CreateRoundRectRgn(0, 0, rect.right - rect.left + 1, rect.bottom - rect.top + 1, 15, 15));
        // The window owns the region once it is set.
        if (region && SetWindowRgn(m_hWnd, region.Get(), TRUE))
            region.Release();
    }
}

bool CSkinnedDialog::OnCommand(int id, int code, HWND control)
{
    if (id == IDC_POPUP_MINIMIZE && m_skin.title)
    {
        PostMessageA(m_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        return true;
    }
    return CDialog::OnCommand(id, code, control);
}

void CSkinnedDialog::Paint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    if (IsIconic(m_hWnd) && m_icon)
    {
        SendMessageA(m_hWnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        RECT client;
        GetClientRect(m_hWnd, &client);
        int x = (client.right - GetSystemMetrics(SM_CXICON) + 1) / 2;
        int y = (client.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2;
        DrawIcon(dc, x, y, m_icon);
    }
    else if (m_background)
    {
        BITMAP info;
        GetObjectA(m_background.Get(), sizeof(info), &info);
        CMemoryDcOwner source(CreateCompatibleDC(dc));
        SelectedObject selected(source.Get(), m_background.Get());
        BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, source.Get(), 0, 0, SRCCOPY);
    }
    EndPaint(m_hWnd, &ps);
}

bool CSkinnedDialog::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (msg)
    {
    case WM_ERASEBKGND:
        result = 0;
        return true;
    case WM_PAINT:
        Paint();
        result = 0;
        return true;
    case WM_NCHITTEST:
        if (m_skin.dragByBackground)
        {
            result = DefWindowProcA(m_hWnd, msg, wParam, lParam);
            if (result == HTCLIENT)
                result = HTCAPTION;
            return true;
        }
        return false;
    case WM_QUERYDRAGICON:
        if (m_icon)
        {
            result = reinterpret_cast<LRESULT>(m_icon);
            return true;
        }
        return false;
    default:
        return false;
    }
}
