// Text output of the device context: DrawText's formats, TextOut's alignment
// and escapement, and the measurements the layout code takes from them.

#include "platform/text/Utf.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/gfx/TextLayout.h"

#include <QFontMetrics>

namespace ui {
namespace {

int QtFlags(UINT format)
{
    int flags = 0;
    flags |= (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    if (format & DT_SINGLELINE)
        flags |= (format & DT_VCENTER) ? Qt::AlignVCenter : (format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    else
        flags |= Qt::AlignTop;
    if (format & DT_WORDBREAK)
        flags |= Qt::TextWordWrap;
    if (format & DT_EXPANDTABS)
        flags |= Qt::TextExpandTabs;
    if (format & DT_NOCLIP)
        flags |= Qt::TextDontClip;
    if (format & DT_SINGLELINE)
        flags |= Qt::TextSingleLine;
    if (!(format & DT_NOPREFIX))
        flags |= (format & DT_HIDEPREFIX) ? Qt::TextHideMnemonic : Qt::TextShowMnemonic;
    return flags;
}

} // namespace

int DC::DrawText(std::u16string_view text, RECT& rc, UINT format)
{
    QString s = text::ToQString(text);
    const QFontMetrics fm(m_state.font.ToQFont());
    const Rect box(rc);
    int flags = QtFlags(format);

    const UINT ellipsis = DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS;
    if ((format & ellipsis) && !(format & DT_WORDBREAK)) {
        if (!(format & DT_NOPREFIX))
            s = WithoutPrefixes(s);
        flags &= ~(Qt::TextShowMnemonic | Qt::TextHideMnemonic);
        s = ElideText(fm, s, box.Width(), format);
    }

    int width = 0;
    int height = 0;
    if (format & DT_WORDBREAK) {
        const QRect measured = fm.boundingRect(QRect(box.left, box.top, std::max<LONG>(box.Width(), 1), 1 << 20),
                                               flags & ~(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask), s);
        width = measured.width();
        height = s.isEmpty() ? fm.height() : measured.height();
    } else {
        // Without word breaks a line is exactly as long as its text.
        QString shown = (format & DT_NOPREFIX) || (format & ellipsis) ? s : WithoutPrefixes(s);
        if (format & DT_EXPANDTABS)
            shown.replace(u'\t', QString(8, u' '));
        const QStringList lines = (format & DT_SINGLELINE) ? QStringList{shown} : shown.split(u'\n');
        for (const QString& line : lines)
            width = std::max(width, fm.horizontalAdvance(line));
        height = static_cast<int>(lines.size()) * fm.height();
    }
    if (format & DT_CALCRECT) {
        rc.right = rc.left + width;
        rc.bottom = rc.top + height;
        return height;
    }
    if (m_painter != nullptr)
        PaintText(box.ToQRect(), flags, s);
    return height;
}

void DC::PaintText(const QRect& box, int qtFlags, const QString& text)
{
    m_painter->save();
    if (m_state.bkMode == OPAQUE) {
        const QRect used = m_painter->fontMetrics().boundingRect(box, qtFlags, text);
        m_painter->fillRect(used.intersected(box), ToQColor(m_state.bkColor));
    }
    m_painter->setPen(ToQColor(m_state.textColor));
    m_painter->drawText(box, qtFlags, text);
    m_painter->restore();
}

BOOL DC::TextOut(int x, int y, std::u16string_view text)
{
    if (m_painter == nullptr)
        return FALSE;
    const QString s = text::ToQString(text);
    const QFontMetrics fm(m_state.font.ToQFont());
    const int width = fm.horizontalAdvance(s);
    const UINT align = m_state.textAlign;
    const int dx = (align & TA_CENTER) == TA_CENTER ? -width / 2 : (align & TA_RIGHT) ? -width : 0;
    const int baseline = (align & TA_BASELINE) == TA_BASELINE ? 0 : (align & TA_BOTTOM) ? -fm.descent() : fm.ascent();

    m_painter->save();
    m_painter->translate(x, y);
    // Escapement turns the text counter-clockwise about the reference point.
    m_painter->rotate(-m_state.font.Desc().escapement / 10.0);
    if (m_state.bkMode == OPAQUE)
        m_painter->fillRect(QRect(dx, baseline - fm.ascent(), width, fm.height()), ToQColor(m_state.bkColor));
    m_painter->setPen(ToQColor(m_state.textColor));
    m_painter->drawText(QPoint(dx, baseline), s);
    m_painter->restore();
    return TRUE;
}

SIZE DC::GetTextExtent(std::u16string_view text) const
{
    const QFontMetrics fm(m_state.font.ToQFont());
    return {fm.horizontalAdvance(text::ToQString(text)), fm.height()};
}

TEXTMETRIC DC::GetTextMetrics() const
{
    const QFontMetrics fm(m_state.font.ToQFont());
    TEXTMETRIC tm;
    tm.tmAscent = fm.ascent();
    tm.tmDescent = fm.descent();
    tm.tmHeight = fm.ascent() + fm.descent();
    tm.tmExternalLeading = std::max(0, fm.leading());
    tm.tmAveCharWidth = fm.averageCharWidth();
    tm.tmMaxCharWidth = fm.maxWidth();
    tm.tmWeight = m_state.font.Desc().weight;
    tm.tmItalic = m_state.font.Desc().italic ? 1 : 0;
    tm.tmUnderlined = m_state.font.Desc().underline ? 1 : 0;
    return tm;
}

} // namespace ui
