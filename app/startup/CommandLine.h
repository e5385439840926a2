#pragma once
// The main program's command line as far as it decides what the program does
// first. On Linux paths begin with "/", so a switch is only ever a whole
// argument: "/v" inside "/home/v/pic.jpg" is part of a path, not a switch.
//
// A later start hands its arguments to the running instance as one text; the
// text quotes every argument, and the instance splits it back with the same
// rules as any command-line text (blanks separate, double quotes group, no
// escapes).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class StartMode {
    ManageWindow, // no arguments: a Manage window on no folder
    ViewWindow,   // "/v" as an argument of its own: a View window
    TrayOnly,     // "/tray" or "/dde" as the only argument: no window
    PhotosWindow, // "/photos" as the only argument
    Kill,         // "/kill" as the only argument: end the running program
    Tokens,       // switches and paths read one by one
};

StartMode DecideStartMode(const std::vector<std::u16string>& args);

// The arguments as one text, each in double quotes. Nothing when an argument
// holds a double quote: the text has no escapes, so it could not come back
// as the same argument.
std::optional<std::u16string> JoinCommandLine(const std::vector<std::u16string>& args);
std::vector<std::u16string> SplitCommandLine(std::u16string_view line);

} // namespace app
