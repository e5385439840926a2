#pragma once
// The main program's entry among the programs started with the user's
// session: a desktop entry in the XDG autostart folder
// ($XDG_CONFIG_HOME/autostart, ~/.config/autostart without it) that starts
// the program in the notification area. The program's path is quoted by the
// desktop-entry rules, so paths with blanks or quotes start as they are.

#include <filesystem>
#include <string>

class StartupEntry {
public:
    // The entry's file; the folder is looked up at each call.
    static std::filesystem::path File();
    static bool IsRegistered();
    // Both report whether the file system did what was asked.
    static bool Register(const std::filesystem::path& program);
    static bool Unregister();
    // The Exec line's text for the program: quoted path, then "/tray".
    static std::string ExecLine(const std::filesystem::path& program);
};
