#include "ui/BitmapButton.h"

bool CBitmapButton::LoadBitmaps(int normalId, int pressedId)
{
    HINSTANCE module = GetModuleHandleA(nullptr);
    m_normal.Reset(LoadBitmapA(module, MAKEINTRESOURCEA(normalId)));
    m_pressed.Reset(LoadBitmapA(module, MAKEINTRESOURCEA(pressedId)));
    return static_cast<bool>(m_normal);
}

void CBitmapButton::SizeToContent()
{
    BITMAP info;
    if (!m_hWnd || !m_normal || !GetObjectA(m_normal.Get(), sizeof(info), &info))
        return;
    SetWindowPos(m_hWnd, nullptr, 0, 0, info.bmWidth, info.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CBitmapButton::DrawItem(DRAWITEMSTRUCT* item)
{
    HBITMAP shown = (item->itemState & ODS_SELECTED) && m_pressed ? m_pressed.Get() : m_normal.Get();
    if (!shown)
        return;
    BITMAP info;
    GetObjectA(shown, sizeof(info), &info);
    CMemoryDcOwner source(CreateCompatibleDC(item->hDC));
    SelectedObject selected(source.Get(), shown);
    BitBlt(item->hDC, item->rcItem.left, item->rcItem.top, info.bmWidth, info.bmHeight, source.Get(), 0, 0, SRCCOPY);
}
