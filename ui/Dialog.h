#pragma once

#include "ui/Wnd.h"

#include <string>

// A dialog from a template of the executable: modal with its own message loop (so every
// window on the way gets PreTranslateMessage), or modeless as a child page.
class CDialog : public CWnd
{
public:
    explicit CDialog(int templateId);
    ~CDialog() override;

    // Runs the dialog modally; the window is destroyed before this returns.
    INT_PTR DoModal(HWND owner = nullptr);
    // Creates the dialog modeless (pages: as a child of parent).
    bool Create(HWND parent);
    void DestroyWindow();
    void EndDialog(int result);

    int TemplateId() const { return m_templateId; }
    HWND Item(int id) const { return GetDlgItem(m_hWnd, id); }

    // Moves data between members and controls (save = from the controls).
    bool UpdateData(bool save = true);

    // The dialog pre-translation: keyboard navigation of the dialog.
    bool PreTranslateMessage(MSG* msg) override;

    // Colours of dialog backgrounds and static texts, for every dialog of the process.
    static void SetDialogColors(COLORREF background, COLORREF text);

protected:
    virtual BOOL OnInitDialog();
    // A command of a control or menu; true when handled.
    virtual bool OnCommand(int id, int code, HWND control);
    virtual void OnOK();
    virtual void OnCancel();
    // Any other message; true when handled, with its result.
    virtual bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
    virtual void DoDataExchange(bool save);

    // Moves the dialog to the middle of its owner (of the work area without one),
    // kept inside the work area.
    void CenterOverOwner();

    // Data exchange helpers for DoDataExchange.
    void ExchangeCheck(int id, int& value, bool save);
    void ExchangeText(int id, std::string& value, bool save);
    // A radio group from its first button (the one with WS_GROUP) up to the next group:
    // value is the index of the checked button, -1 when none is.
    void ExchangeRadio(int firstId, int& value, bool save);

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    bool WalkPreTranslate(MSG* msg);

    int m_templateId;
    bool m_modal = false;
    bool m_ended = false;
    INT_PTR m_result = 0;
};
