#include "app/controls/ModeSwitchingButton.h"

#include "app/controls/GradientRect.h"
#include "platform/text/Utf.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/DisplayScale.h"
#include "platform/ui/gfx/Geometry.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

namespace controls {
namespace {

constexpr int TextFlags = Qt::TextShowMnemonic | Qt::TextSingleLine | Qt::TextIncludeTrailingSpaces;

int IconRoom() { return ui::DisplayScale::ScaleStepped(24); }

void FillGradient(QPainter& painter, const QRectF& box, ui::ARGB top, ui::ARGB bottom)
{
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0, ui::ArgbToQColor(top));
    gradient.setColorAt(1, ui::ArgbToQColor(bottom));
    painter.fillRect(box, gradient);
}

} // namespace

ModeSwitchingButton::ModeSwitchingButton() { m_colours.fill(0xFF000000u); }

void ModeSwitchingButton::SetFont(const ui::FontDesc& font) { m_font = ui::Font(font); }

void ModeSwitchingButton::SetHorizontalPadding(int pixels)
{
    m_horizontalPadding = pixels;
    m_glowWidth = pixels / 4;
}

void ModeSwitchingButton::SetVerticalPadding(int pixels) { m_verticalPadding = pixels; }

void ModeSwitchingButton::SetColors(const Colours& colours)
{
    m_colours = colours;
    Invalidate(FALSE);
}

void ModeSwitchingButton::SetSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    Invalidate(FALSE);
}

void ModeSwitchingButton::ShowIcon(bool show)
{
    m_showIcon = show;
    Invalidate(FALSE);
}

QSizeF ModeSwitchingButton::LabelSize() const
{
    const QFontMetricsF metrics(m_font.ToQFont());
    QSizeF size = metrics.size(TextFlags, text::ToQString(GetWindowText()));
    if (HasIcon())
        size.rwidth() += IconRoom();
    return size;
}

void ModeSwitchingButton::GetIdealSize(RECT* rc) const
{
    const QSizeF label = LabelSize();
    rc->right = rc->left + static_cast<LONG>(label.width() + 2 * m_horizontalPadding);
    rc->bottom = rc->top + static_cast<LONG>(label.height() + 2 * m_verticalPadding);
}

void ModeSwitchingButton::DrawItem(ui::DrawItemStruct& dis)
{
    ui::DC& dc = *dis.hDC;
    const bool pressed = (dis.itemState & ui::ODS_SELECTED) != 0;
    if (QPainter* painter = dc.Painter())
        painter->fillRect(ui::Rect(dis.rcItem).ToQRect(), ui::ArgbToQColor(m_colours[0]));
    DrawFace(dc, dis.rcItem, pressed);
    DrawLabel(dc, dis.rcItem, pressed);
}

void ModeSwitchingButton::DrawFace(ui::DC& dc, const RECT& client, bool pressed)
{
    QPainter* painter = dc.Painter();
    if (painter == nullptr)
        return;
    ui::Rect area(client);
    area.DeflateRect(1, 1);
    const int topHeight = static_cast<int>((area.Height() + 1) * 0.5);
    const QRectF top(area.left, area.top, area.Width(), topHeight);
    const QRectF bottom(area.left, area.top + topHeight, area.Width(), area.Height() - topHeight);
    const int first = m_selected ? 7 : pressed ? 11 : 3;
    FillGradient(*painter, top, m_colours[first], m_colours[first + 1]);
    FillGradient(*painter, bottom, m_colours[first + 2], m_colours[first + 3]);
    if (!m_selected && !pressed && IsHot()) {
        const QColor glow = ui::ArgbToQColor(m_colours[2]);
        DrawEdgeGlow(dc, area, RGB(glow.red(), glow.green(), glow.blue()), m_glowWidth);
    }
}

void ModeSwitchingButton::DrawLabel(ui::DC& dc, const RECT& item, bool pressed)
{
    QPainter* painter = dc.Painter();
    if (painter == nullptr)
        return;
    const ui::Rect box(item);
    const QSizeF size = LabelSize();
    const qreal x = box.left + box.Width() * 0.5 - size.width() * 0.5 + (HasIcon() ? IconRoom() : 0);
    const qreal y = box.top + box.Height() * 0.5 - size.height() * 0.5;
    const int colour = m_selected ? 18 : pressed ? 17 : IsHot() ? 16 : 15;
    painter->save();
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter->setFont(m_font.ToQFont());
    painter->setPen(ui::ArgbToQColor(m_colours[colour]));
    const QRectF label(x, y, size.width(), size.height());
    painter->drawText(label, TextFlags, text::ToQString(GetWindowText()));
    painter->restore();
    if (HasIcon())
        m_icon->Draw(dc, static_cast<int>(x) - IconRoom(), static_cast<int>(y) - 1, IconRoom(), IconRoom());
}

} // namespace controls
