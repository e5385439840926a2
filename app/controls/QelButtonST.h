#pragma once
// The standard push button of the program's windows: a vertical gradient face
// built from its face colour (or its highlight colour), a soft glow along the
// edges under the mouse, a one-pixel border that turns highlight-coloured by
// state, optional rounded corners, and captions that can break long
// hyphenated words. It never moves its caption when pressed.

#include "app/controls/ButtonST.h"

#include <array>

namespace controls {

class QelButtonST : public ButtonST {
public:
    QelButtonST();

    // Caption slots take the text colour, the hovered or pressed background the
    // average of highlight and face, the others the face; the shades follow.
    void SetColors(COLORREF face, COLORREF text, COLORREF shadow, COLORREF highlight, bool repaint = true);
    void SetHighlightColor(COLORREF highlight, bool repaint = true);
    void SetShaded(bool shaded, bool repaint = true);
    void SetFocusBorder(bool on, bool repaint = true) { SetFlag(m_focusBorder, on, repaint); }
    void SetPressedBorder(bool on, bool repaint = true) { SetFlag(m_pressedBorder, on, repaint); }
    void SetHoverBorder(bool on, bool repaint = true) { SetFlag(m_hoverBorder, on, repaint); }
    void SetRoundCorners(bool on, bool repaint = true) { SetFlag(m_roundCorners, on, repaint); }
    void SetStateGradients(bool on, bool repaint = true) { SetFlag(m_stateGradients, on, repaint); }
    // Only an outline in the highlight colour; a pressed button then paints its own background.
    void SetOutlineOnly(bool on, bool repaint = true);

    using ShadeColors = std::array<COLORREF, 10>;
    void SetShadeColors(const ShadeColors& colours) { m_shades = colours; }
    ShadeColors GetShadeColors() const { return m_shades; }
    COLORREF FaceColor() const { return m_face; }
    COLORREF TextColor() const { return m_text; }
    COLORREF ShadowColor() const { return m_shadow; }
    COLORREF HighlightColor() const { return m_highlight; }

    // Set directly by the owning code.
    int value = 0; // what a value button stands for
    bool highlightBased = false;
    bool hyphenBreak = false;
    bool noHoverGlow = false;
    UINT pressMessage = 0; // sent to the parent with (id, 1) on press and (id, 0) on release
    ui::Wnd* hoverWindow = nullptr; // told 4982 (hovered) or 4983 on each border paint

    // With hyphen break: a space after the first hyphen of a word of 16 or more characters.
    static std::u16string BreakHyphenatedWord(const std::u16string& caption);

protected:
    BOOL PreTranslateMessage(ui::Msg& msg) override;
    void OnSysColorChange() override {}
    void OnDrawBackground(ui::DC& dc, RECT& rc) override;
    void OnDrawBorder(ui::DC& dc, RECT& rc) override;
    void DrawCaption(ui::DC& dc, const std::u16string& text, const RECT& item, RECT& caption, bool pressed,
                     bool disabled) override;

private:
    void Outline(ui::DC& dc, const RECT& rc, COLORREF colour) const;
    void DrawGlow(ui::DC& dc, const RECT& area, COLORREF top, COLORREF bottom, COLORREF edge) const;

    COLORREF m_shadow;
    COLORREF m_highlight;
    COLORREF m_face;
    COLORREF m_text;
    bool m_focusBorder = false;
    bool m_pressedBorder = false;
    bool m_hoverBorder = false;
    bool m_roundCorners = false;
    bool m_shaded = true;
    bool m_stateGradients = true;
    bool m_outlineOnly = false;
    ShadeColors m_shades{};
};

} // namespace controls
