#include "platform/fs/PathText.h"

#include "platform/fs/FsError.h"
#include "platform/text/Utf.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>
#include <vector>

namespace fs {
namespace {

std::string_view TrimTrailingSeparators(std::string_view path)
{
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    return path;
}

std::string CurrentFolder()
{
    std::vector<char> buffer(256);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return "/";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

} // namespace

std::optional<std::string> NativePath(LPCWSTR path)
{
    if (path == nullptr) {
        Fail(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    const std::u16string_view wide(path, text::WideLength(path));
    if (wide.empty()) {
        Fail(ERROR_PATH_NOT_FOUND);
        return std::nullopt;
    }
    if (!text::IsWellFormed(wide)) {
        Fail(ERROR_INVALID_NAME);
        return std::nullopt;
    }
    return text::ToUtf8(wide);
}

bool WideName(std::string_view native, std::u16string& wide)
{
    wide = text::ToUtf16(native);
    return text::ToUtf8(wide) == native;
}

DWORD CopyToBuffer(std::u16string_view text, LPWSTR buffer, DWORD size) noexcept
{
    if (buffer == nullptr || text.size() >= size)
        return static_cast<DWORD>(text.size() + 1);
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = u'\0';
    return static_cast<DWORD>(text.size());
}

std::string_view LastComponent(std::string_view path) noexcept
{
    path = TrimTrailingSeparators(path);
    if (path == "/")
        return {};
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string ParentFolder(std::string_view path)
{
    path = TrimTrailingSeparators(path);
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return ".";
    if (slash == 0)
        return "/";
    return std::string(path.substr(0, slash));
}

std::string AbsolutePath(std::string_view path)
{
    const std::string full = !path.empty() && path.front() == '/' ? std::string(path) : CurrentFolder() + "/" + std::string(path);
    std::vector<std::string_view> parts;
    std::string_view rest = full;
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string out;
    for (const auto part : parts) {
        out += '/';
        out += part;
    }
    if (out.empty() || (path.size() > 0 && path.back() == '/'))
        out += '/';
    return out;
}

} // namespace fs
