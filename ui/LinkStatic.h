#pragma once

#include "ui/GdiObjects.h"
#include "ui/Wnd.h"

#include <string>

// A static text with its own colours and font that can flash and act as a web link.
class CLinkStatic : public CWnd
{
public:
    CLinkStatic();
    ~CLinkStatic() override;

    // Subclasses the control and takes its font (or the system font) as the label's font.
    bool SubclassDlgItem(int id, HWND parent);

    virtual void SetBkColor(COLORREF colour);
    virtual void SetTextColor(COLORREF colour);
    virtual void SetText(const char* text);
    virtual void SetFontBold(bool bold);
    virtual void SetFontUnderline(bool underline);
    virtual void SetFontSize(int points);
    virtual void SetFlashText(bool flash);
    virtual void SetLink(bool link);
    virtual void SetLinkUrl(const char* url);

    // DrawText format for a static control's style and text.
    static UINT TextFormat(DWORD style, const std::string& text);

    // The label as a paint shows it, into any device context.
    void PaintTo(HDC dc);

    COLORREF TextColor() const { return m_textColor; }
    bool IsLink() const { return m_link; }
    const std::string& Url() const { return m_url; }
    const LOGFONTA& Font() const { return m_logFont; }
    int FlashPhase() const { return m_flashPhase; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void RecreateFont();
    void Redraw();
    std::string WindowText() const;

    COLORREF m_textColor;
    CBrushOwner m_faceBrush;
    CBrushOwner m_bkBrush;
    COLORREF m_bkColor = 0;
    LOGFONTA m_logFont = {};
    CFontOwner m_font;
    bool m_link = false;
    std::string m_url;
    bool m_flashing = false;
    int m_flashPhase = 0;
    bool m_timer = false;
};
