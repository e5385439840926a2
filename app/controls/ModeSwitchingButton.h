#pragma once
// A button of the mode bar: a two-part gradient face, a glow under the mouse,
// a selected look for the current mode and an optional icon left of the label.
// Colours (opaque or translucent): 0 background, 2 glow, 3-6 normal face
// (top part 3→4, bottom part 5→6), 7-10 selected face, 11-14 pressed face,
// 15-18 label (normal, hovered, pressed, selected).

#include "platform/types/WinTypes.h"
#include "platform/ui/ctl/OwnerDrawButton.h"
#include "platform/ui/gfx/GdiObjects.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/gfx/Icon.h"

#include <array>

namespace controls {

class ModeSwitchingButton : public ui::OwnerDrawButton {
public:
    static constexpr int ColourCount = 19;
    using Colours = std::array<ui::ARGB, ColourCount>;

    ModeSwitchingButton();

    void SetFont(const ui::FontDesc& font);
    // The glow is a quarter of the horizontal padding wide.
    void SetHorizontalPadding(int pixels);
    void SetVerticalPadding(int pixels);
    void SetColors(const Colours& colours);
    // Repaints only on a change.
    void SetSelected(bool selected);
    bool IsSelected() const { return m_selected; }
    // The icon belongs to the mode bar; no repaint.
    void SetIcon(const ui::Icon* icon) { m_icon = icon; }
    void ShowIcon(bool show);
    // The label's size plus the paddings (and the icon's room).
    void GetIdealSize(RECT* rc) const;
    int GlowWidth() const { return m_glowWidth; }

protected:
    void DrawItem(ui::DrawItemStruct& dis) override;
    virtual void DrawFace(ui::DC& dc, const RECT& client, bool pressed);
    virtual void DrawLabel(ui::DC& dc, const RECT& item, bool pressed);

private:
    bool HasIcon() const { return m_showIcon && m_icon != nullptr && !m_icon->IsNull(); }
    QSizeF LabelSize() const;

    ui::Font m_font;
    int m_horizontalPadding = 0;
    int m_verticalPadding = 0;
    bool m_selected = false;
    Colours m_colours;
    int m_glowWidth = 1;
    const ui::Icon* m_icon = nullptr;
    bool m_showIcon = true;
};

} // namespace controls
