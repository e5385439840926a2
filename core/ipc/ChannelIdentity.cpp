#include "core/ipc/ChannelIdentity.h"

std::u16string BuildChannelKeyPath(std::u16string_view rootPath, std::u16string_view nameA,
                                   std::u16string_view nameB)
{
    std::u16string path(rootPath);
    path += u'\\';
    path += nameA;
    path += u'-';
    path += nameB;
    return path;
}
