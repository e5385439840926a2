#include "core/shell/Shortcuts.h"

#include "core/shell/IniValue.h"
#include "core/shell/ShellFolder.h"
#include "platform/text/Utf.h"

#include <QUrl>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// A file URL becomes its local path; any other URL stays as it is.
std::u16string TargetOfUrl(const std::string& url)
{
    const QUrl parsed(QString::fromStdString(url));
    if (parsed.isLocalFile())
        return text::FromQString(parsed.toLocalFile());
    return text::ToUtf16(url);
}

// Link entries are line based: a description with a line break or a
// backslash is written escaped, so it can never add keys of its own.
std::string EscapedEntryValue(std::u16string_view value)
{
    std::string out;
    for (char c : text::ToUtf8(value)) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out;
}

bool HasExtension(const fs::path& p, std::string_view ext) { return p.extension() == ext; }

} // namespace

HRESULT ResolveShortcut(const fs::path& shortcut, std::u16string& target, bool tryInternetShortcut)
{
    std::error_code error;
    if (fs::is_symlink(shortcut, error)) {
        const fs::path to = fs::read_symlink(shortcut, error);
        if (error)
            return E_FAIL;
        target = text::ToUtf16((shortcut.parent_path() / to).lexically_normal().string());
        return S_OK;
    }
    if (HasExtension(shortcut, ".desktop") && IniValue(shortcut, "Desktop Entry", "Type") == "Link") {
        if (const auto url = IniValue(shortcut, "Desktop Entry", "URL"); url && !url->empty()) {
            target = TargetOfUrl(*url);
            return S_OK;
        }
    }
    if (!tryInternetShortcut)
        return E_FAIL;
    const auto url = IniValue(shortcut, "InternetShortcut", "URL");
    if (!url || url->empty())
        return E_FAIL;
    target = TargetOfUrl(*url);
    return S_OK;
}

HRESULT CreateShortcut(const BYTE* target, const fs::path& shortcut, std::u16string_view description)
{
    const auto path = PidlToPath(target);
    if (!path)
        return E_INVALIDARG;
    std::error_code error;
    if (fs::symlink_status(shortcut, error).type() != fs::file_type::not_found)
        return E_FAIL;
    if (!HasExtension(shortcut, ".desktop")) {
        fs::create_symlink(*path, shortcut, error);
        return error ? E_FAIL : S_OK;
    }
    std::ofstream out(shortcut, std::ios::binary | std::ios::trunc);
    out << "[Desktop Entry]\nType=Link\nName=" << EscapedEntryValue(description) << "\nURL="
        << QUrl::fromLocalFile(QString::fromStdString(path->string())).toString(QUrl::FullyEncoded).toStdString()
        << "\n";
    out.close();
    return out ? S_OK : E_FAIL;
}

HRESULT CreateShortcutToPath(const fs::path& target, const fs::path& shortcut, std::u16string_view description)
{
    const PidlPtr list = PathToPidl(target);
    if (list == nullptr)
        return E_FAIL;
    return CreateShortcut(list.get(), shortcut, description);
}
