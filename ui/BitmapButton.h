#pragma once

#include "ui/GdiObjects.h"
#include "ui/Wnd.h"

// An owner-drawn button showing one bitmap normally and another while pressed.
class CBitmapButton : public CWnd
{
public:
    // Loads two bitmap resources of the executable; false when the normal one is missing.
    bool LoadBitmaps(int normalId, int pressedId);
    // Resizes the button to the normal bitmap, keeping its top-left corner.
    void SizeToContent();

    void DrawItem(DRAWITEMSTRUCT* item) override;

private:
    CBitmapOwner m_normal;
    CBitmapOwner m_pressed;
};
