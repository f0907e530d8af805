#pragma once

#include "ui/SkinnedDialog.h"

// A page of the main window: a skinned child dialog whose header buttons start the
// suite's sibling programs, where Return and Escape never reach the dialog keys.
class CPageDialog : public CSkinnedDialog
{
public:
    explicit CPageDialog(const DialogSkin& skin);

    // What a header button of a page does is the program's table, not the window
    // layer's: the program installs it. The hook runs the command bound to controlId
    // on the page of templateId and says whether there was one.
    using HeaderCommandHook = bool (*)(HWND page, int templateId, int controlId);
    static void SetHeaderCommandHook(HeaderCommandHook hook);

    // The main window's apply command while this page is shown.
    virtual void Apply();

    bool PreTranslateMessage(MSG* msg) override;

protected:
    bool OnCommand(int id, int code, HWND control) override;
    // A page never ends like a dialog.
    void OnOK() override;
    void OnCancel() override;
};
