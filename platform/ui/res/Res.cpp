#include "platform/ui/res/Res.h"

#include "platform/text/Utf.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <algorithm>
#include <vector>

namespace ui {
namespace {

constexpr std::u16string_view kDefaultLanguage = u"1033";

struct Modules {
    std::shared_ptr<ResourceModule> scoped;
    std::shared_ptr<ResourceModule> language;
    std::shared_ptr<ResourceModule> program;
    std::u16string languageId;
};

Modules& TheModules()
{
    static Modules modules;
    return modules;
}

std::vector<const ResourceModule*> Chain()
{
    std::vector<const ResourceModule*> chain;
    for (const auto* m : {TheModules().scoped.get(), TheModules().language.get(), TheModules().program.get()})
        if (m != nullptr)
            chain.push_back(m);
    return chain;
}

// The first module that holds the file.
std::optional<QByteArray> FindData(const QString& relative)
{
    for (const ResourceModule* m : Chain())
        if (auto data = m->Data(relative))
            return data;
    return std::nullopt;
}

const ResourceModule* FindHolder(const QString& relative)
{
    for (const ResourceModule* m : Chain())
        if (m->Contains(relative))
            return m;
    return nullptr;
}

QString Numbered(const char* folder, UINT id, const char* ext)
{
    return QStringLiteral("%1/%2.%3").arg(QLatin1String(folder)).arg(id).arg(QLatin1String(ext));
}

// Language ids are plain decimal numbers; anything else must not become part of a path.
bool IsLanguageId(std::u16string_view value)
{
    return !value.empty() && value.size() <= 5 && std::all_of(value.begin(), value.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

bool Res::LoadLanguageModule(const std::filesystem::path& programDir, std::u16string_view program,
                             std::u16string_view language)
{
    const std::u16string requested(IsLanguageId(language) ? language : kDefaultLanguage);
    auto open = [&](const std::u16string& lang) {
        return ResourceModule::Open(programDir / text::ToUtf8(lang) / (text::ToUtf8(program) + ".rcc"));
    };
    auto module = open(requested);
    std::u16string chosen = requested;
    if (!module && requested != kDefaultLanguage) {
        chosen = kDefaultLanguage;
        module = open(chosen);
    }
    TheModules().language = module;
    TheModules().languageId = module ? chosen : std::u16string();
    return module != nullptr;
}

std::u16string Res::Language() { return TheModules().languageId; }

void Res::SetProgramModule(std::shared_ptr<ResourceModule> module) { TheModules().program = std::move(module); }

void Res::Reset() { TheModules() = Modules{}; }

std::u16string Res::String(UINT id)
{
    for (const ResourceModule* m : Chain())
        if (auto s = m->String(id))
            return *s;
    return {};
}

std::u16string Res::FormatArgs(UINT id, const text::FormatArg* args, std::size_t count)
{
    const std::u16string format = String(id);
    std::u16string out(kFormatLimit, u'\0');
    const int written = text::FormatToArgs(out.data(), out.size(), format.c_str(), args, count);
    // Too long: the formatter left the longest whole-character prefix that fits.
    out.resize(written >= 0 ? static_cast<std::size_t>(written) : std::char_traits<char16_t>::length(out.c_str()));
    return out;
}

std::optional<MenuTemplate> Res::Menu(UINT id)
{
    const auto data = FindData(Numbered("menus", id, "json"));
    return data ? ParseMenuTemplate(*data) : std::nullopt;
}

std::optional<DialogTemplate> Res::Dialog(UINT id)
{
    const auto data = FindData(Numbered("dialogs", id, "json"));
    return data ? ParseDialogTemplate(*data) : std::nullopt;
}

std::optional<ToolBarTemplate> Res::ToolBar(UINT id)
{
    const auto data = FindData(Numbered("toolbars", id, "json"));
    return data ? ParseToolBarTemplate(*data) : std::nullopt;
}

std::optional<QByteArray> Res::Accelerators(UINT id) { return FindData(Numbered("accel", id, "json")); }

QIcon Res::Icon(UINT id)
{
    const QString folder = QStringLiteral("icons/%1").arg(id);
    const ResourceModule* holder = FindHolder(folder);
    QIcon icon;
    if (holder == nullptr)
        return icon;
    for (int size : {16, 20, 24, 32, 40, 48, 64, 96, 128, 256}) {
        const QString file = holder->PathOf(QStringLiteral("%1/%2.png").arg(folder).arg(size));
        if (QFile::exists(file))
            icon.addFile(file, QSize(size, size));
    }
    return icon;
}

QIcon Res::Icon(UINT id, int w, int h)
{
    const QIcon all = Icon(id);
    if (all.isNull() || w <= 0 || h <= 0)
        return {};
    QList<QSize> sizes = all.availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    const auto fit = std::find_if(sizes.begin(), sizes.end(), [&](QSize s) { return s.width() >= w && s.height() >= h; });
    const QSize source = fit != sizes.end() ? *fit : sizes.back();
    const QPixmap exact = all.pixmap(source).scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QIcon icon;
    icon.addPixmap(exact);
    return icon;
}

QImage Res::IconImage32(UINT id, int w, int h)
{
    const QString file = w == h ? QStringLiteral("icons/%1/%2.png").arg(id).arg(w)
                                : QStringLiteral("icons/%1/%2x%3.png").arg(id).arg(w).arg(h);
    const ResourceModule* holder = FindHolder(file);
    if (holder == nullptr)
        return {};
    QImage image(holder->PathOf(file));
    if (image.isNull() || image.width() != w || image.height() != h)
        return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage Res::Bitmap(UINT id)
{
    for (const char* ext : {"png", "bmp"})
        if (const ResourceModule* holder = FindHolder(Numbered("bitmaps", id, ext)))
            return QImage(holder->PathOf(Numbered("bitmaps", id, ext)));
    return {};
}

std::optional<QByteArray> Res::File(std::u16string_view relative)
{
    const QString path = text::ToQString(relative);
    if (path.contains(QLatin1String("..")) || path.startsWith(u'/'))
        return std::nullopt;
    return FindData(path);
}

std::u16string Res::HelpPage(UINT contextId)
{
    const auto data = FindData(QStringLiteral("help/contexts.tsv"));
    if (!data)
        return {};
    const auto table = ParseStringTable(*data);
    const auto it = table.find(contextId);
    return it != table.end() ? it->second : std::u16string();
}

bool Res::Has(ResType type, UINT id)
{
    switch (type) {
    case ResType::String: return !String(id).empty();
    case ResType::Menu: return FindHolder(Numbered("menus", id, "json")) != nullptr;
    case ResType::Dialog: return FindHolder(Numbered("dialogs", id, "json")) != nullptr;
    case ResType::ToolBar: return FindHolder(Numbered("toolbars", id, "json")) != nullptr;
    case ResType::Accelerators: return FindHolder(Numbered("accel", id, "json")) != nullptr;
    case ResType::Icon: return FindHolder(QStringLiteral("icons/%1").arg(id)) != nullptr;
    case ResType::Bitmap: return !Bitmap(id).isNull();
    case ResType::Html: return FindHolder(Numbered("html", id, "html")) != nullptr;
    case ResType::OpenClSource: return FindHolder(Numbered("opencl", id, "cl")) != nullptr;
    }
    return false;
}

ResourceScope::ResourceScope(std::shared_ptr<ResourceModule> module) : m_previous(std::move(TheModules().scoped))
{
    TheModules().scoped = std::move(module);
}

ResourceScope::~ResourceScope() { TheModules().scoped = std::move(m_previous); }

} // namespace ui
