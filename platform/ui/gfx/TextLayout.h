#pragma once
// Shortening of text that does not fit, shared by DrawText and by controls
// that show the shortened text elsewhere (tool tips, status panes).

#include "platform/types/WinTypes.h"

#include <QString>

class QFontMetrics;

namespace ui {

// The text that shows for a text with "&" hot-key prefixes ("&&" is one "&").
QString WithoutPrefixes(const QString& s);

// Text that fits `width` pixels. DT_PATH_ELLIPSIS keeps the last path
// component and shortens what comes before it; DT_END_ELLIPSIS and
// DT_WORD_ELLIPSIS shorten the end. Text that fits comes back unchanged.
QString ElideText(const QFontMetrics& fm, const QString& s, int width, UINT format);

} // namespace ui
