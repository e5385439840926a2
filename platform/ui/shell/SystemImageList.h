#pragma once
// The desktop's icons of file types, gathered as they are asked for. A type's
// icon gets one index, the same in the small (16 x 16) and the large (32 x 32)
// list, and keeps it for the life of the process. Icons come from the icon
// theme by MIME type, else from the style's file and folder icons.
//
// Qt renders icons on the window thread only: the lists are the window
// thread's, and need the application object. Indexes come from the icon
// registry and may be asked for on any thread; the lists draw the icons of
// indexes handed out elsewhere when the window thread next asks for them.

#include "platform/ui/gfx/ImageList.h"

#include <QImage>

#include <filesystem>
#include <string_view>

namespace ui::shell {

inline constexpr int kSmallIconSize = 16;
inline constexpr int kLargeIconSize = 32;

const ImageList& SystemImageList(bool small);
// The index of the icon for files of this name, by the name alone: the disk
// is not read, so the name need not exist. Any thread.
int IconIndexForName(std::u16string_view name);
// The index of the icon for this file or folder as it is on disk: a folder's,
// or the type's that the file's name or else its content shows. Any thread.
int IconIndexForFile(const std::filesystem::path& path);
// The index of a plain file's or a folder's icon. Any thread.
int GenericIconIndex(bool folder);

// The image at exactly size x size: shrunk to fit when larger (never
// stretched up), centred on a transparent square.
QImage SquareIconImage(const QImage& image, int size);

} // namespace ui::shell
