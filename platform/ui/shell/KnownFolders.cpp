#include "platform/ui/shell/KnownFolders.h"

#include <QStandardPaths>

#include <optional>

namespace ui::shell {
namespace {

std::optional<QStandardPaths::StandardLocation> LocationOf(int csidl)
{
    switch (csidl) {
    case CSIDL_PERSONAL: return QStandardPaths::DocumentsLocation;
    case CSIDL_MYMUSIC: return QStandardPaths::MusicLocation;
    case CSIDL_MYVIDEO: return QStandardPaths::MoviesLocation;
    case CSIDL_DESKTOPDIRECTORY: return QStandardPaths::DesktopLocation;
    case CSIDL_APPDATA: return QStandardPaths::GenericConfigLocation;
    case CSIDL_LOCAL_APPDATA: return QStandardPaths::GenericDataLocation;
    case CSIDL_MYPICTURES: return QStandardPaths::PicturesLocation;
    case CSIDL_PROFILE: return QStandardPaths::HomeLocation;
    case CSIDL_COMMON_DOCUMENTS: return QStandardPaths::PublicShareLocation;
    default: return std::nullopt;
    }
}

} // namespace

std::filesystem::path SpecialFolderPath(int csidl)
{
    const auto location = LocationOf(csidl);
    if (!location)
        return {};
    return std::filesystem::path(QStandardPaths::writableLocation(*location).toStdString());
}

} // namespace ui::shell
