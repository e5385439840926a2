#include "app/startup/ForwardedCommand.h"

namespace app {
namespace {

constexpr std::size_t kLongestName = 29;

} // namespace

std::optional<ForwardedCommand> ParseForwardedCommand(std::u16string_view text)
{
    const std::size_t open = text.find(u'[');
    const std::size_t paren = text.find(u'(');
    if (open == std::u16string_view::npos || paren == std::u16string_view::npos || paren < open)
        return std::nullopt;
    const std::size_t close = text.rfind(u')');
    if (close == std::u16string_view::npos || close < paren)
        return std::nullopt;
    const std::u16string_view name = text.substr(open + 1, paren - open - 1);
    if (name.size() > kLongestName)
        return std::nullopt;
    return ForwardedCommand{std::u16string(name), std::u16string(text.substr(paren + 1, close - paren - 1))};
}

std::u16string MakeCommandLineText(std::u16string_view commandLine)
{
    return u"[cmd-line(" + std::u16string(commandLine) + u")]";
}

} // namespace app
