#include "app/startup/CommandLine.h"

#include <QString>

#include <algorithm>

namespace app {
namespace {

bool SameSwitch(const std::u16string& arg, const char16_t* name)
{
    return QString::fromStdU16String(arg).compare(QString::fromUtf16(name), Qt::CaseInsensitive) == 0;
}

bool IsOnlyArgument(const std::vector<std::u16string>& args, const char16_t* name)
{
    return args.size() == 1 && SameSwitch(args.front(), name);
}

} // namespace

StartMode DecideStartMode(const std::vector<std::u16string>& args)
{
    if (args.empty())
        return StartMode::ManageWindow;
    if (std::any_of(args.begin(), args.end(), [](const std::u16string& a) { return a == u"/v" || a == u"/V"; }))
        return StartMode::ViewWindow;
    if (IsOnlyArgument(args, u"/tray") || IsOnlyArgument(args, u"/dde"))
        return StartMode::TrayOnly;
    if (IsOnlyArgument(args, u"/photos"))
        return StartMode::PhotosWindow;
    if (IsOnlyArgument(args, u"/kill"))
        return StartMode::Kill;
    return StartMode::Tokens;
}

std::optional<std::u16string> JoinCommandLine(const std::vector<std::u16string>& args)
{
    std::u16string line;
    for (const std::u16string& arg : args) {
        if (arg.find(u'"') != std::u16string::npos)
            return std::nullopt;
        if (!line.empty())
            line += u' ';
        line += u'"' + arg + u'"';
    }
    return line;
}

std::vector<std::u16string> SplitCommandLine(std::u16string_view line)
{
    std::vector<std::u16string> tokens;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(u' ', at);
        if (at == std::u16string_view::npos)
            return tokens;
        if (line[at] == u'"') {
            const std::size_t end = std::min(line.find(u'"', at + 1), line.size());
            tokens.emplace_back(line.substr(at + 1, end - at - 1));
            at = end + 1;
        } else {
            const std::size_t end = std::min(line.find_first_of(u" \"", at), line.size());
            tokens.emplace_back(line.substr(at, end - at));
            at = end < line.size() && line[end] == u'"' ? end + 1 : end;
        }
    }
}

} // namespace app
