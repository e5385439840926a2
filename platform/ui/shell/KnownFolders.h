#pragma once
// The user's well-known folders by the numbers the window code asks for them,
// taken from the XDG settings (user-dirs.dirs, XDG_CONFIG_HOME, XDG_DATA_HOME).

#include <filesystem>

namespace ui::shell {

inline constexpr int CSIDL_PERSONAL = 0x05;
inline constexpr int CSIDL_MYMUSIC = 0x0D;
inline constexpr int CSIDL_MYVIDEO = 0x0E;
inline constexpr int CSIDL_DESKTOPDIRECTORY = 0x10;
inline constexpr int CSIDL_APPDATA = 0x1A;
inline constexpr int CSIDL_LOCAL_APPDATA = 0x1C;
inline constexpr int CSIDL_MYPICTURES = 0x27;
inline constexpr int CSIDL_PROFILE = 0x28;
inline constexpr int CSIDL_COMMON_DOCUMENTS = 0x2E; // the user's public share folder

// The folder's path, or empty for a number this system has no folder for.
// The folder may not exist yet.
std::filesystem::path SpecialFolderPath(int csidl);

} // namespace ui::shell
