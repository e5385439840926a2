#pragma once
// Second pictures a button makes from its first one, and pictures whose one
// transparent colour becomes see-through.

#include "platform/types/WinTypes.h"

#include <QImage>

namespace controls {

// Each pixel its luminance (0.299 R + 0.587 G + 0.114 B, truncated); alpha kept.
QImage GreyCopy(const QImage& image);
// Each channel at three quarters (c − c × 0.25, truncated); alpha kept.
QImage DarkerCopy(const QImage& image);
// Pixels of the transparent colour get alpha 0; the result is premultiplied.
QImage MaskedCopy(const QImage& image, COLORREF transparent);

} // namespace controls
