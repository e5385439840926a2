#include "platform/ui/gfx/TextLayout.h"

#include "platform/ui/gfx/GdiConstants.h"

#include <QFontMetrics>

namespace ui {

// "&&" is an ampersand and "&x" marks x as the hot key: the text that shows.
QString WithoutPrefixes(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'&' && i + 1 < s.size())
            ++i;
        else if (s[i] == u'&')
            continue;
        out += s[i];
    }
    return out;
}

namespace {

// Keeps the last path component whole and gives the room that is left to the
// start of the path, so "/photos/2019/summer/beach.jpg" becomes "/photos/...
// /beach.jpg"-like text rather than losing the file name.
QString ElidePath(const QFontMetrics& fm, const QString& s, int width)
{
    if (fm.horizontalAdvance(s) <= width)
        return s;
    const qsizetype cut = std::max(s.lastIndexOf(u'/'), s.lastIndexOf(u'\\'));
    if (cut <= 0)
        return fm.elidedText(s, Qt::ElideRight, width);
    const QString tail = s.mid(cut);
    const QString ellipsis = QStringLiteral("...");
    const int room = width - fm.horizontalAdvance(tail) - fm.horizontalAdvance(ellipsis);
    if (room < 0)
        return fm.elidedText(ellipsis + tail, Qt::ElideRight, width);
    QString head = s.left(cut);
    while (!head.isEmpty() && fm.horizontalAdvance(head) > room)
        head.chop(1);
    return head + ellipsis + tail;
}

} // namespace

QString ElideText(const QFontMetrics& fm, const QString& s, int width, UINT format)
{
    if (format & DT_PATH_ELLIPSIS)
        return ElidePath(fm, s, width);
    return fm.horizontalAdvance(s) <= width ? s : fm.elidedText(s, Qt::ElideRight, width);
}

} // namespace ui
