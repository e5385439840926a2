#include "platform/ui/gfx/FrameControl.h"

#include "platform/ui/gfx/GdiConstants.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace ui {
namespace {

QStyle* Style() { return QApplication::style(); }

QStyleOption Option(const QRect& rc, UINT state)
{
    QStyleOption opt;
    opt.rect = rc;
    opt.palette = QApplication::palette();
    opt.state = QStyle::State_None;
    if (!(state & DFCS_INACTIVE))
        opt.state |= QStyle::State_Enabled;
    if (state & DFCS_HOT)
        opt.state |= QStyle::State_MouseOver;
    opt.state |= state & DFCS_PUSHED ? QStyle::State_Sunken : QStyle::State_Raised;
    return opt;
}

void Bevel(QPainter& painter, const QRect& rc, UINT state)
{
    QStyleOptionButton opt;
    static_cast<QStyleOption&>(opt) = Option(rc, state);
    if (state & DFCS_FLAT)
        opt.features |= QStyleOptionButton::Flat;
    if (state & (DFCS_PUSHED | DFCS_CHECKED))
        opt.state |= QStyle::State_On;
    Style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &painter);
}

bool Button(QPainter& painter, const QRect& rc, UINT state)
{
    const UINT kind = state & 0xFF;
    if (kind & DFCS_BUTTONPUSH) {
        Bevel(painter, rc, state);
        return true;
    }
    QStyleOptionButton opt; // styles read the check state from a button option
    static_cast<QStyleOption&>(opt) = Option(rc, state);
    const bool checked = (state & DFCS_CHECKED) != 0;
    opt.state |= checked ? ((kind & DFCS_BUTTON3STATE) ? QStyle::State_NoChange : QStyle::State_On) : QStyle::State_Off;
    const bool radio = (kind & DFCS_BUTTONRADIO) != 0;
    Style()->drawPrimitive(radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &opt, &painter);
    return true;
}

bool Scroll(QPainter& painter, const QRect& rc, UINT state)
{
    const UINT kind = state & 0xFF;
    if (kind == DFCS_SCROLLSIZEGRIP) {
        QStyleOptionSizeGrip opt;
        static_cast<QStyleOption&>(opt) = Option(rc, state);
        opt.corner = Qt::BottomRightCorner;
        Style()->drawControl(QStyle::CE_SizeGrip, &opt, &painter);
        return true;
    }
    QStyle::PrimitiveElement arrow;
    switch (kind) {
    case DFCS_SCROLLUP: arrow = QStyle::PE_IndicatorArrowUp; break;
    case DFCS_SCROLLDOWN:
    case DFCS_SCROLLCOMBOBOX: arrow = QStyle::PE_IndicatorArrowDown; break;
    case DFCS_SCROLLLEFT: arrow = QStyle::PE_IndicatorArrowLeft; break;
    case DFCS_SCROLLRIGHT: arrow = QStyle::PE_IndicatorArrowRight; break;
    default: return false;
    }
    Bevel(painter, rc, state);
    const QStyleOption opt = Option(rc.adjusted(2, 2, -2, -2), state);
    Style()->drawPrimitive(arrow, &opt, &painter);
    return true;
}

bool Caption(QPainter& painter, const QRect& rc, UINT state)
{
    QStyle::StandardPixmap icon;
    switch (state & 0xFF) {
    case DFCS_CAPTIONCLOSE: icon = QStyle::SP_TitleBarCloseButton; break;
    case DFCS_CAPTIONMIN: icon = QStyle::SP_TitleBarMinButton; break;
    case DFCS_CAPTIONMAX: icon = QStyle::SP_TitleBarMaxButton; break;
    case DFCS_CAPTIONRESTORE: icon = QStyle::SP_TitleBarNormalButton; break;
    case DFCS_CAPTIONHELP: icon = QStyle::SP_TitleBarContextHelpButton; break;
    default: return false;
    }
    Bevel(painter, rc, state);
    const QIcon::Mode mode = state & DFCS_INACTIVE ? QIcon::Disabled : QIcon::Normal;
    Style()->standardIcon(icon).paint(&painter, rc.adjusted(2, 2, -2, -2), Qt::AlignCenter, mode);
    return true;
}

bool MenuMark(QPainter& painter, const QRect& rc, UINT state)
{
    QStyleOption opt = Option(rc, state);
    switch (state & 0xFF) {
    case DFCS_MENUCHECK:
        opt.state |= QStyle::State_On;
        Style()->drawPrimitive(QStyle::PE_IndicatorMenuCheckMark, &opt, &painter);
        return true;
    case DFCS_MENUBULLET: {
        const int d = std::max(2, std::min(rc.width(), rc.height()) / 3);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(opt.palette.color(QPalette::WindowText));
        painter.drawEllipse(QRectF(rc.center().x() - d / 2.0 + 0.5, rc.center().y() - d / 2.0 + 0.5, d, d));
        painter.restore();
        return true;
    }
    case DFCS_MENUARROW:
        Style()->drawPrimitive(QStyle::PE_IndicatorArrowRight, &opt, &painter);
        return true;
    default:
        return false;
    }
}

} // namespace

bool DrawStyledFrameControl(QPainter& painter, const QRect& rc, UINT type, UINT state)
{
    switch (type) {
    case DFC_BUTTON: return Button(painter, rc, state);
    case DFC_SCROLL: return Scroll(painter, rc, state);
    case DFC_CAPTION: return Caption(painter, rc, state);
    case DFC_MENU: return MenuMark(painter, rc, state);
    default: return false;
    }
}

} // namespace ui
