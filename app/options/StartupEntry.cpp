#include "app/options/StartupEntry.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

constexpr char kFileName[] = "vantix-korvane.desktop";

std::filesystem::path ConfigFolder()
{
    // The XDG rules ignore a relative XDG_CONFIG_HOME.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/')
        return config;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : "/") / ".config";
}

} // namespace

std::filesystem::path StartupEntry::File()
{
    return ConfigFolder() / "autostart" / kFileName;
}

bool StartupEntry::IsRegistered()
{
    std::ifstream entry(File());
    std::string line;
    while (std::getline(entry, line))
        if (line.rfind("Exec=", 0) == 0 && line.size() > 5)
            return true;
    return false;
}

std::string StartupEntry::ExecLine(const std::filesystem::path& program)
{
    // Inside double quotes the desktop-entry rules want ", `, $ and \ escaped.
    std::string quoted = "\"";
    for (const char c : program.string()) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\" /tray";
}

bool StartupEntry::Register(const std::filesystem::path& program)
{
    std::error_code error;
    std::filesystem::create_directories(File().parent_path(), error);
    const std::filesystem::path temporary = File().string() + ".new";
    {
        std::ofstream entry(temporary, std::ios::trunc);
        entry << "[Desktop Entry]\nType=Application\nName=Vantix Korvane\nExec=" << ExecLine(program)
              << "\nX-GNOME-Autostart-enabled=true\n";
        if (!entry.flush())
            return false;
    }
    std::filesystem::rename(temporary, File(), error);
    return !error;
}

bool StartupEntry::Unregister()
{
    std::error_code error;
    std::filesystem::remove(File(), error);
    return !error;
}
