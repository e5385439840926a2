#include "app/controls/ThemeButtons.h"

#include "app/controls/QelButtonST.h"
#include "app/controls/ThemeColors.h"
#include "core/gdi/ColorConversion.h"
#include "platform/ui/gfx/DisplayScale.h"

#include <QPainter>
#include <QPainterPath>

namespace controls {
namespace {

void SetTooltip(QelButtonST& button, UINT tooltipId)
{
    if (tooltipId != 0)
        button.SetTooltipText(tooltipId);
}

SIZE SmallIconSize()
{
    const int side = ui::DisplayScale::ScaleStepped(16);
    return SIZE{side, side};
}

void NormalColours(QelButtonST& button)
{
    button.SetColors(ThemeNormalFace(), ThemeText(), ThemeShadowMix(), ThemeHot());
}

} // namespace

COLORREF ThemeNormalFace() { return BlendColors(ThemeColors().face, ThemeColors().text, 0.8); }

COLORREF ThemeShadowMix() { return BlendColors(ThemeColors().shadow, ThemeColors().face, 0.7); }

COLORREF ThemeHighlightMix() { return BlendColors(ThemeColors().faceDark2, RGB(255, 255, 255), 0.7); }

COLORREF ThemeText() { return ThemeColors().text; }

COLORREF ThemeHot() { return ThemeColors().hot; }

void ApplyThemeButtonColors(QelButtonST& button)
{
    button.SetColors(ThemeNormalFace(), ThemeText(), ThemeShadowMix(), ThemeHighlightMix());
}

void SetThemeButtonHighlight(QelButtonST& button, bool highlighted)
{
    button.SetColors(highlighted ? ThemeHot() : ThemeNormalFace(), ThemeText(), ThemeShadowMix(), ThemeHot());
}

void SetThemeButtonHighlightChecked(QelButtonST* button, bool highlighted)
{
    if (button != nullptr)
        SetThemeButtonHighlight(*button, highlighted);
}

void SetThemeButtonHot(QelButtonST& button)
{
    button.SetColors(ThemeHot(), ThemeText(), ThemeColors().shadow, ThemeHot());
}

void SetThemeButtonLightFace(QelButtonST& button)
{
    button.SetColors(OffsetColor(ThemeNormalFace(), 32), ThemeText(), ThemeShadowMix(), ThemeHot());
}

void InitThemeButton(QelButtonST& button, UINT tooltipId, bool shaded)
{
    ApplyThemeButtonColors(button);
    button.SetRoundCorners(false, false);
    button.SetShaded(shaded);
    SetTooltip(button, tooltipId);
}

void InitThemeButtonValue(QelButtonST& button, int value, UINT tooltipId)
{
    InitThemeButton(button, tooltipId, false);
    button.value = value;
    SetThemeButtonLightFace(button);
}

void InitThemeButtonEx(QelButtonST& button, UINT iconId, UINT tooltipId, bool flat, SIZE iconSize,
                       bool highlightBorders)
{
    if (flat) {
        button.SetTransparent(false);
        button.SetOpaquePressed(highlightBorders, false);
        button.DrawBorder(false);
        button.SetFocusBorder(false);
        button.SetPressedBorder(highlightBorders);
        button.SetRoundCorners(true);
        button.SetHoverBorder(true);
        button.SetShaded(false);
        button.SetColors(ThemeHot(), ThemeText(), ThemeShadowMix(), ThemeHot());
    }
    SetThemeButtonHighlight(button, flat);
    SetTooltip(button, tooltipId);
    button.SetIcon(iconId, iconSize, 0, SIZE{});
    button.SetWindowText(u"");
}

void InitThemeIconButton(QelButtonST& button, UINT iconId, UINT tooltipId, bool flat, bool highlightBorders)
{
    InitThemeButtonEx(button, iconId, tooltipId, flat, SmallIconSize(), highlightBorders);
}

void InitThemeButtonTwoIcons(QelButtonST& button, UINT iconId, UINT secondIconId, UINT tooltipId, SIZE iconSize,
                             SIZE secondIconSize, bool highlightBorders)
{
    button.SetTransparent(false);
    button.SetOpaquePressed(false, false);
    button.DrawBorder(false);
    button.SetFocusBorder(false);
    button.SetPressedBorder(false);
    SetTooltip(button, tooltipId);
    button.SetIcon(iconId, iconSize, static_cast<int>(secondIconId), secondIconSize);
    button.SetWindowText(u"");
    button.SetRoundCorners(true);
    button.SetHoverBorder(highlightBorders);
    button.SetColors(ThemeHot(), ThemeText(), ThemeColors().shadow, ThemeHot());
}

void InitThemeButtonTwoIconsScaled(QelButtonST& button, UINT iconId, UINT secondIconId, UINT tooltipId,
                                   bool highlightBorders)
{
    InitThemeButtonTwoIcons(button, iconId, secondIconId, tooltipId, SmallIconSize(), SmallIconSize(),
                            highlightBorders);
}

void InitThemeIconButtonPlain(QelButtonST& button, UINT iconId, UINT tooltipId)
{
    InitThemeIconButtonSized(button, iconId, tooltipId, SmallIconSize());
}

void InitThemeIconButtonSized(QelButtonST& button, UINT iconId, UINT tooltipId, SIZE iconSize)
{
    NormalColours(button);
    SetTooltip(button, tooltipId);
    button.SetIcon(iconId, iconSize, 0, SIZE{});
}

BOOL CreateShellDlgFont(ui::Font& font, int points, bool bold, bool italic)
{
    ui::FontDesc desc;
    desc.height = -ui::MulDiv(points == 0 ? 9 : points, ui::DisplayScale::LogPixelsY(), 72);
    desc.weight = bold ? ui::FW_BOLD : ui::FW_NORMAL;
    desc.italic = italic;
    desc.face = bold ? u"MS Shell Dlg 2" : u"MS Shell Dlg";
    font = ui::Font(desc);
    return TRUE;
}

void FillRoundRectPath(QPainter& painter, const QBrush* brush, const QPen* pen, int left, int top, int right,
                       int bottom, int arcWidth, int arcHeight)
{
    QPainterPath path;
    path.arcMoveTo(left, top, arcWidth, arcHeight, 180);
    path.arcTo(left, top, arcWidth, arcHeight, 180, -90);
    path.arcTo(right - arcWidth, top, arcWidth, arcHeight, 90, -90);
    path.arcTo(right - arcWidth, bottom - arcHeight, arcWidth, arcHeight, 0, -90);
    path.arcTo(left, bottom - arcHeight, arcWidth, arcHeight, 270, -90);
    path.closeSubpath();
    if (brush != nullptr)
        painter.fillPath(path, *brush);
    if (pen != nullptr)
        painter.strokePath(path, *pen);
}

} // namespace controls
