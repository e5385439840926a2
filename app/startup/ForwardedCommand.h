#pragma once
// The texts a later start of the program leaves for the running instance:
// "[" name "(" argument ")". The name runs from the first "[" to the first
// "("; the argument from there to the last ")".

#include <optional>
#include <string>
#include <string_view>

namespace app {

struct ForwardedCommand {
    std::u16string name;
    std::u16string argument;
};

// Nothing for a text without those marks, or with a name longer than any
// command's (30 characters or more).
std::optional<ForwardedCommand> ParseForwardedCommand(std::u16string_view text);
// The text that forwards a whole command line: "[cmd-line(" line ")]".
std::u16string MakeCommandLineText(std::u16string_view commandLine);

} // namespace app
