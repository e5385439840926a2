#include "platform/ui/shell/ShellOpen.h"

#include "platform/process/Spawn.h"
#include "platform/text/Utf.h"

#include <QMimeDatabase>
#include <QUrl>

#include <mutex>
#include <sys/stat.h>

namespace ui::shell {
namespace {

const std::filesystem::path kDesktopOpener = "/usr/bin/xdg-open";

struct OpenerSetting {
    std::mutex lock;
    std::filesystem::path program = kDesktopOpener;
};

OpenerSetting& Opener()
{
    static OpenerSetting setting;
    return setting;
}

// Types that run rather than show, whatever their name or execute bit says.
bool IsProgramType(const std::filesystem::path& path)
{
    static const char* const kPrograms[] = {
        "application/x-executable", "application/x-sharedlib", "application/x-pie-executable",
        "application/x-shellscript", "application/x-desktop", "application/x-ms-dos-executable",
        "application/x-msdownload", "application/x-msi", "application/x-java-archive",
        "application/x-perl", "text/x-python", "application/x-ruby",
    };
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QString::fromStdString(path.string()));
    for (const char* name : kPrograms)
        if (type.inherits(QLatin1String(name)))
            return true;
    return false;
}

DWORD StartOpener(const std::u16string& argument)
{
    std::filesystem::path program;
    {
        std::lock_guard guard(Opener().lock);
        program = Opener().program;
    }
    return proc::Spawn(text::ToUtf16(program.string()), {argument}, nullptr);
}

} // namespace

std::u16string AllowedUrl(std::u16string_view url)
{
    const QString text = text::ToQString(url).trimmed();
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return {};
    const QUrl parsed(text, QUrl::TolerantMode); // spaces and the like get encoded
    if (!parsed.isValid())
        return {};
    const QString scheme = parsed.scheme().toLower();
    const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    const bool mail = scheme == QLatin1String("mailto") && !parsed.path().isEmpty();
    if (!(web && !parsed.host().isEmpty()) && !mail)
        return {};
    return text::FromQString(parsed.toString(QUrl::FullyEncoded));
}

DWORD OpenUrl(std::u16string_view url)
{
    const std::u16string allowed = AllowedUrl(url);
    return allowed.empty() ? ERROR_ACCESS_DENIED : StartOpener(allowed);
}

DWORD OpenDocument(const std::filesystem::path& path)
{
    if (!path.is_absolute())
        return ERROR_ACCESS_DENIED;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return ERROR_FILE_NOT_FOUND;
    // The opener gets UTF-16 arguments; a name that is not UTF-8 cannot be passed on intact.
    const std::u16string wide = text::ToUtf16(path.string());
    if (text::ToUtf8(wide) != path.string())
        return ERROR_INVALID_NAME;
    if (S_ISDIR(st.st_mode))
        return StartOpener(wide);
    if (!S_ISREG(st.st_mode) || (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) || IsProgramType(path))
        return ERROR_ACCESS_DENIED;
    return StartOpener(wide);
}

void SetOpener(const std::filesystem::path& program)
{
    std::lock_guard guard(Opener().lock);
    Opener().program = program.empty() ? kDesktopOpener : program;
}

} // namespace ui::shell
