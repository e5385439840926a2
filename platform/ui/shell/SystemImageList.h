#pragma once
// The desktop's icons of file types, gathered as they are asked for. A type's
// icon gets one index, the same in the small (16 x 16) and the large (32 x 32)
// list, and keeps it for the life of the process. Icons come from the icon
// theme by MIME type, else from the style's file and folder icons.
//
// Qt renders icons on the window thread only: these are the window thread's,
// and need the application object.

#include "platform/ui/gfx/ImageList.h"

#include <QImage>

#include <string_view>

namespace ui::shell {

inline constexpr int kSmallIconSize = 16;
inline constexpr int kLargeIconSize = 32;

const ImageList& SystemImageList(bool small);
// The index of the icon for files of this name, by the name alone: the disk
// is not read, so the name need not exist.
int IconIndexForName(std::u16string_view name);

// The image at exactly size x size: shrunk to fit when larger (never
// stretched up), centred on a transparent square.
QImage SquareIconImage(const QImage& image, int size);

} // namespace ui::shell
