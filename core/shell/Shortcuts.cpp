#include "core/shell/Shortcuts.h"

#include "platform/text/Utf.h"

#include <QUrl>

#include <fstream>
#include <optional>

namespace fs = std::filesystem;

namespace {

// One value of an INI-style file; nothing when the section or key is missing.
std::optional<std::string> IniValue(const fs::path& file, std::string_view section, std::string_view key)
{
    std::ifstream in(file);
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '[') {
            inSection = line == "[" + std::string(section) + "]";
            continue;
        }
        const auto eq = line.find('=');
        if (inSection && eq != std::string::npos && line.compare(0, eq, key) == 0 && eq == key.size())
            return line.substr(eq + 1);
    }
    return std::nullopt;
}

// A file URL becomes its local path; any other URL stays as it is.
std::u16string TargetOfUrl(const std::string& url)
{
    const QUrl parsed(QString::fromStdString(url));
    if (parsed.isLocalFile())
        return text::FromQString(parsed.toLocalFile());
    return text::ToUtf16(url);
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

HRESULT CreateShortcutToPath(const fs::path& target, const fs::path& shortcut, std::u16string_view description)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(target, error);
    if (error || fs::symlink_status(shortcut, error).type() != fs::file_type::not_found)
        return E_FAIL;
    if (!HasExtension(shortcut, ".desktop")) {
        fs::create_symlink(absolute, shortcut, error);
        return error ? E_FAIL : S_OK;
    }
    std::ofstream out(shortcut, std::ios::binary | std::ios::trunc);
    out << "[Desktop Entry]\nType=Link\nName=" << text::ToUtf8(description) << "\nURL="
        << QUrl::fromLocalFile(QString::fromStdString(absolute.string())).toString(QUrl::FullyEncoded).toStdString()
        << "\n";
    out.close();
    return out ? S_OK : E_FAIL;
}
