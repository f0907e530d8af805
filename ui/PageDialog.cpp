#include "ui/PageDialog.h"

namespace {
CPageDialog::HeaderCommandHook g_headerCommand;
}

CPageDialog::CPageDialog(const DialogSkin& skin) : CSkinnedDialog(skin) {}

void CPageDialog::SetHeaderCommandHook(HeaderCommandHook hook)
{
    g_headerCommand = hook;
}

void CPageDialog::Apply() {}

bool CPageDialog::PreTranslateMessage(MSG* msg)
{
    if (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN)
        return false;
    return CSkinnedDialog::PreTranslateMessage(msg);
}

bool CPageDialog::OnCommand(int id, int code, HWND control)
{
    if (code == BN_CLICKED && g_headerCommand && g_headerCommand(m_hWnd, TemplateId(), id))
        return true;
    return CSkinnedDialog::OnCommand(id, code, control);
}

void CPageDialog::OnOK() {}

void CPageDialog::OnCancel() {}
