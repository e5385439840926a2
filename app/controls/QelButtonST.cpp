#include "app/controls/QelButtonST.h"

#include "app/controls/GradientRect.h"
#include "core/gdi/ColorConversion.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/gfx/SystemColors.h"
#include "platform/ui/msgids.h"


namespace controls {
namespace {

constexpr UINT HoverWindowHovered = 4982;
constexpr UINT HoverWindowLeft = 4983;
constexpr int GlowWidth = 5;
constexpr std::size_t LongWord = 15;

} // namespace

QelButtonST::QelButtonST()
    : m_shadow(ui::GetSysColor(ui::COLOR_BTNSHADOW)), m_highlight(ui::GetSysColor(ui::COLOR_BTNHIGHLIGHT)),
      m_face(ui::GetSysColor(ui::COLOR_BTNFACE)), m_text(ui::GetSysColor(ui::COLOR_BTNTEXT))
{
    m_pressedShift = POINT{0, 0};
    SetColors(m_face, m_text, m_shadow, m_highlight, false);
}

void QelButtonST::SetColors(COLORREF face, COLORREF text, COLORREF shadow, COLORREF highlight, bool repaint)
{
    m_face = face;
    m_text = text;
    m_shadow = shadow;
    m_highlight = highlight;
    m_colours[BTNST_COLOR_FG_IN] = m_colours[BTNST_COLOR_FG_OUT] = m_colours[BTNST_COLOR_FG_FOCUS] = text;
    m_colours[BTNST_COLOR_BK_IN] = BlendColors(highlight, face, 0.5);
    m_colours[BTNST_COLOR_BK_OUT] = m_colours[BTNST_COLOR_BK_FOCUS] = face;
    const int step = m_shaded ? 32 : 0;
    m_shades = {OffsetColor(highlight, 64),    OffsetColor(highlight, step), OffsetColor(highlight, -step),
                OffsetColor(highlight, -step), OffsetColor(highlight, step), OffsetColor(face, 64),
                OffsetColor(face, step),       OffsetColor(face, -step),      OffsetColor(face, -step),
                OffsetColor(face, step)};
    Repaint(repaint);
}

void QelButtonST::SetHighlightColor(COLORREF highlight, bool repaint)
{
    SetColors(m_face, m_text, m_shadow, highlight, repaint);
}

void QelButtonST::SetShaded(bool shaded, bool repaint)
{
    m_shaded = shaded;
    SetColors(m_face, m_text, m_shadow, m_highlight, repaint);
}

void QelButtonST::SetOutlineOnly(bool on, bool repaint)
{
    m_outlineOnly = on;
    m_opaquePressed = true;
    Repaint(repaint);
}

BOOL QelButtonST::PreTranslateMessage(ui::Msg& msg)
{
    const bool press = msg.message == ui::WM_LBUTTONDOWN;
    if (pressMessage != 0 && msg.hwnd == GetSafeHwnd() && (press || msg.message == ui::WM_LBUTTONUP)) {
        if (ui::Wnd* parent = GetParent())
            parent->SendMessage(pressMessage, GetDlgCtrlID(), press ? 1 : 0);
    }
    return ButtonST::PreTranslateMessage(msg);
}

void QelButtonST::Outline(ui::DC& dc, const RECT& rc, COLORREF colour) const
{
    const ui::Pen oldPen = dc.SelectObject(ui::Pen(ui::PS_SOLID, 1, colour));
    const ui::Brush oldBrush = dc.SelectObject(ui::Brush::Stock(ui::NULL_BRUSH));
    if (m_roundCorners)
        dc.RoundRect(rc, 5, 5);
    else
        dc.Rectangle(rc);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

void QelButtonST::DrawGlow(ui::DC& dc, const RECT& area, COLORREF top, COLORREF bottom, COLORREF edge) const
{
    DrawGradientRect(dc, area, top, bottom);
    DrawEdgeGlow(dc, area, edge, GlowWidth);
}

void QelButtonST::OnDrawBackground(ui::DC& dc, RECT& rc)
{
    if (m_outlineOnly) {
        Outline(dc, rc, m_highlight);
        return;
    }
    ui::Rect area(rc);
    area.DeflateRect(1, 1);
    const bool glow = IsHovered() && !noHoverGlow;
    const int base = highlightBased ? 0 : 5;
    if (m_pressed && (!highlightBased || m_stateGradients))
        DrawGradientRect(dc, area, m_shades[base + 3], m_shades[base + 4]);
    else if (glow && (!highlightBased || m_stateGradients))
        DrawGlow(dc, area, m_shades[base + 1], m_shades[base + 2], m_shades[base]);
    else
        DrawGradientRect(dc, area, m_shades[base + 1], m_shades[base + 2]);
}

void QelButtonST::OnDrawBorder(ui::DC& dc, RECT& rc)
{
    const bool lit = (m_pressed && m_pressedBorder) || (m_focused && m_focusBorder) || (IsHovered() && m_hoverBorder);
    if (lit)
        Outline(dc, rc, m_highlight);
    else if (DrawsBorder())
        Outline(dc, rc, m_shadow);
    if (hoverWindow != nullptr)
        hoverWindow->SendMessage(IsHovered() ? HoverWindowHovered : HoverWindowLeft,
                                 static_cast<WPARAM>(GetSafeHwnd().ToLParam()), 0);
}

std::u16string QelButtonST::BreakHyphenatedWord(const std::u16string& caption)
{
    const std::size_t hyphen = caption.find(u'-');
    if (hyphen == std::u16string::npos || hyphen < 2 || hyphen + 1 == caption.size())
        return caption;
    const std::size_t before = caption.rfind(u' ', hyphen);
    const std::size_t start = before == std::u16string::npos ? 0 : before + 1;
    const std::size_t after = caption.find(u' ', hyphen);
    const std::size_t end = after == std::u16string::npos ? caption.size() : after;
    if (end - start <= LongWord)
        return caption;
    std::u16string broken = caption;
    broken.insert(hyphen + 1, 1, u' ');
    return broken;
}

void QelButtonST::DrawCaption(ui::DC& dc, const std::u16string& text, const RECT&, RECT& caption, bool pressed,
                              bool disabled)
{
    ui::Rect box(caption);
    if (pressed && !IsCheckBox()) {
        box.left += m_pressedShift.x, box.right += m_pressedShift.x;
        box.top += m_pressedShift.y, box.bottom += m_pressedShift.y;
    }
    const std::u16string shown = hyphenBreak ? BreakHyphenatedWord(text) : text;
    const UINT format = ui::DT_WORDBREAK | ui::DT_CENTER;
    RECT measured = box;
    dc.DrawText(shown, measured, format | ui::DT_CALCRECT);
    const LONG height = measured.bottom - measured.top;
    RECT block{box.left, box.top + (box.Height() - height) / 2, box.right, 0};
    block.top = std::max<LONG>(block.top, 0);
    block.bottom = std::min<LONG>(block.top + height, box.bottom);

    COLORREF colour = 0;
    if (disabled)
        colour = BlendColors(m_colours[BTNST_COLOR_FG_OUT], m_colours[BTNST_COLOR_BK_OUT], 0.5);
    else
        colour = m_colours[IsHovered() || pressed ? BTNST_COLOR_FG_IN
                           : m_focused            ? BTNST_COLOR_FG_FOCUS
                                                  : BTNST_COLOR_FG_OUT];
    dc.SetBkMode(ui::TRANSPARENT);
    dc.SetTextColor(colour);
    dc.DrawText(shown, block, format);
}

} // namespace controls
