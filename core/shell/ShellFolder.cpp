#include "core/shell/ShellFolder.h"

#include "platform/text/Utf.h"

namespace fs = std::filesystem;

namespace {

// Lexically normal, without the trailing separator that would make "/a/" and
// "/a" different items.
fs::path Normal(const fs::path& path)
{
    fs::path normal = path.lexically_normal();
    if (!normal.has_filename() && normal.has_relative_path())
        normal = normal.parent_path();
    return normal;
}

std::optional<fs::path> ItemPath(const fs::path& folder, const BYTE* relative)
{
    const auto below = PidlToPath(relative);
    if (!below)
        return std::nullopt;
    return below->relative_path().empty() ? folder : folder / below->relative_path();
}

bool HasSubFolder(const fs::path& folder)
{
    std::error_code error;
    for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (it->is_directory(ignored))
            return true;
    }
    return false;
}

// Read-only is the file's own flag, as the owner's write permission, not
// whether this process may write (root may write anything).
ULONG AttributesOf(const fs::path& item, fs::file_status own, ULONG asked)
{
    std::error_code error;
    const fs::file_status target = fs::status(item, error);
    const bool folder = fs::is_directory(target);
    ULONG has = SFGAO_FILESYSTEM;
    if (folder)
        has |= SFGAO_FOLDER | SFGAO_FILESYSANCESTOR;
    if (fs::is_symlink(own))
        has |= SFGAO_LINK;
    if (item.filename().string().starts_with('.'))
        has |= SFGAO_HIDDEN;
    if (fs::exists(target) && (target.permissions() & fs::perms::owner_write) == fs::perms::none)
        has |= SFGAO_READONLY;
    if ((asked & SFGAO_HASSUBFOLDER) != 0 && folder && HasSubFolder(item))
        has |= SFGAO_HASSUBFOLDER;
    return asked & has;
}

} // namespace

ShellFolder ShellFolder::Desktop() { return ShellFolder("/"); }

PidlPtr ShellFolder::ParseDisplayName(std::u16string_view name, ULONG* attributes) const
{
    if (name.empty() || name.find(u'\0') != std::u16string_view::npos)
        return nullptr;
    const fs::path item = Normal(m_path / fs::path(text::ToUtf8(name)));
    // A name leading outside the folder gives a relative path that climbs,
    // which has no list.
    PidlPtr list = PidlFromPath(item.lexically_relative(m_path));
    std::error_code error;
    const fs::file_status own = fs::symlink_status(item, error);
    if (list == nullptr || error || !fs::exists(own))
        return nullptr;
    if (attributes != nullptr)
        *attributes = AttributesOf(item, own, *attributes);
    return list;
}

std::optional<ShellFolder> ShellFolder::BindToObject(const BYTE* relative) const
{
    const auto item = ItemPath(m_path, relative);
    std::error_code error;
    if (!item || *item == m_path || !fs::is_directory(*item, error))
        return std::nullopt;
    return ShellFolder(*item);
}

std::optional<std::u16string> ShellFolder::GetDisplayNameOf(const BYTE* relative, DWORD flags) const
{
    const auto item = ItemPath(m_path, relative);
    if (!item)
        return std::nullopt;
    const bool fullPath = (flags & SHGDN_FORPARSING) != 0 && (flags & SHGDN_INFOLDER) == 0;
    return text::ToUtf16(fullPath || !item->has_filename() ? item->string() : item->filename().string());
}

PidlPtr ParseDisplayNameToPidl(const ShellFolder& folder, std::u16string_view path, ULONG* attributes)
{
    return folder.ParseDisplayName(path, attributes);
}

PidlPtr PathToPidl(const fs::path& path, ULONG* attributes)
{
    return ParseDisplayNameToPidl(ShellFolder::Desktop(), text::ToUtf16(path.string()), attributes);
}

std::optional<ShellFolder> BindToFolder(const BYTE* list)
{
    const ShellFolder desktop = ShellFolder::Desktop();
    if (auto folder = desktop.BindToObject(list))
        return folder;
    // Binding asks for a folder below; the desktop's own list names the desktop.
    if (PidlSize(list) == 2)
        return desktop;
    return std::nullopt;
}

std::optional<std::u16string> GetDisplayNameOfPidl(const ShellFolder& folder, const BYTE* relative, DWORD flags)
{
    return folder.GetDisplayNameOf(relative, flags);
}
