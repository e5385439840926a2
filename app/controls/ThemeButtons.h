#pragma once
// Dressing the program's buttons in the current theme colours, the standard
// dialog font and a rounded-rectangle path. The colours come from ThemeColors.

#include "platform/types/WinTypes.h"
#include "platform/ui/gfx/GdiObjects.h"

class QPainter;
class QBrush;
class QPen;

namespace controls {

class QelButtonST;

// 0.8 × face + 0.2 × text.
COLORREF ThemeNormalFace();
// 0.7 × shadow + 0.3 × face.
COLORREF ThemeShadowMix();
// 0.7 × faceDark2 + 0.3 × white.
COLORREF ThemeHighlightMix();
COLORREF ThemeText();
COLORREF ThemeHot();

void ApplyThemeButtonColors(QelButtonST& button);
void SetThemeButtonHighlight(QelButtonST& button, bool highlighted);
void SetThemeButtonHighlightChecked(QelButtonST* button, bool highlighted);
void SetThemeButtonHot(QelButtonST& button);
// The normal face lightened by 32 per channel, clamped at 255.
void SetThemeButtonLightFace(QelButtonST& button);

void InitThemeButton(QelButtonST& button, UINT tooltipId, bool shaded);
void InitThemeButtonValue(QelButtonST& button, int value, UINT tooltipId);
void InitThemeButtonEx(QelButtonST& button, UINT iconId, UINT tooltipId, bool flat, SIZE iconSize,
                       bool highlightBorders);
// 16 × 16 logical pixels scaled by the stepped factor.
void InitThemeIconButton(QelButtonST& button, UINT iconId, UINT tooltipId, bool flat, bool highlightBorders);
void InitThemeButtonTwoIcons(QelButtonST& button, UINT iconId, UINT secondIconId, UINT tooltipId, SIZE iconSize,
                             SIZE secondIconSize, bool highlightBorders);
void InitThemeButtonTwoIconsScaled(QelButtonST& button, UINT iconId, UINT secondIconId, UINT tooltipId,
                                   bool highlightBorders);
void InitThemeIconButtonPlain(QelButtonST& button, UINT iconId, UINT tooltipId);
void InitThemeIconButtonSized(QelButtonST& button, UINT iconId, UINT tooltipId, SIZE iconSize);

// The dialog font at `points` (9 when 0), bold in the bold dialog face.
BOOL CreateShellDlgFont(ui::Font& font, int points, bool bold, bool italic);

// A rounded rectangle of four quarter arcs, filled and outlined with what is given.
void FillRoundRectPath(QPainter& painter, const QBrush* brush, const QPen* pen, int left, int top, int right,
                       int bottom, int arcWidth, int arcHeight);

} // namespace controls
