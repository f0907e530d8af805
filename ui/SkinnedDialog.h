#pragma once

#include "ui/BitmapButton.h"
#include "ui/Dialog.h"
#include "ui/GdiObjects.h"
#include "ui/SkinButton.h"
#include "ui/SkinTable.h"

#include <map>
#include <memory>

// The pattern every skinned dialog follows: a background image painted at (0, 0), the
// buttons its skin names skinned at initialisation, and for pop-ups a title, a
// system menu, a rounded outline and dragging by any background point.
class CSkinnedDialog : public CDialog
{
public:
    // The dialog of skin.templateId, dressed as the skin says.
    explicit CSkinnedDialog(const DialogSkin& skin);
    ~CSkinnedDialog() override;

    // Renders "BACKGROUND" id; on failure the previous background stays.
    BOOL SetBackground(int backgroundId);
    HBITMAP Background() const { return m_background.Get(); }

    // The skinned or bitmap button of a control its skin names, or null.
    CSkinButton* SkinButton(int id);
    CBitmapButton* BitmapButton(int id);

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    // The steps of the skinned initialisation, for dialogs that interleave their own:
    // title, system menu and background; the buttons; the rounded outline.
    void ApplyFrame();
    void ApplyButtons();
    void ApplyOutline();

    // Pop-ups draw it centred when minimised.
    HICON m_icon = nullptr;

private:
    void Paint();

    const DialogSkin& m_skin;
    CBitmapOwner m_background;
    std::map<int, std::unique_ptr<CSkinButton>> m_skinned;
    std::map<int, std::unique_ptr<CBitmapButton>> m_bitmaps;
};
