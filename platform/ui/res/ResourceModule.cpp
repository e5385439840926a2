#include "platform/ui/res/ResourceModule.h"

#include "platform/text/Utf.h"

#include <QFile>
#include <QResource>

#include <atomic>

namespace ui {

std::shared_ptr<ResourceModule> ResourceModule::Open(const std::filesystem::path& file)
{
    static std::atomic<int> next{1};
    const QString path = QString::fromStdString(file.string());
    const QString root = QStringLiteral("/korvane/%1").arg(next++);
    if (!QFile::exists(path) || !QResource::registerResource(path, root))
        return nullptr;
    std::shared_ptr<ResourceModule> module(new ResourceModule(path, root));
    module->LoadStrings();
    return module;
}

ResourceModule::ResourceModule(QString file, QString root) : m_file(std::move(file)), m_root(std::move(root)) {}

ResourceModule::~ResourceModule() { QResource::unregisterResource(m_file, m_root); }

QString ResourceModule::PathOf(const QString& relative) const { return QLatin1Char(':') + m_root + QLatin1Char('/') + relative; }

bool ResourceModule::Contains(const QString& relative) const { return QFile::exists(PathOf(relative)); }

std::optional<QByteArray> ResourceModule::Data(const QString& relative) const
{
    QFile f(PathOf(relative));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

std::optional<std::u16string> ResourceModule::String(UINT id) const
{
    const auto it = m_strings.find(id);
    if (it == m_strings.end())
        return std::nullopt;
    return it->second;
}

void ResourceModule::LoadStrings()
{
    if (auto tsv = Data(QStringLiteral("strings.tsv")))
        m_strings = ParseStringTable(*tsv);
}

namespace {

std::optional<QString> Unescape(const QString& in)
{
    QString out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const QChar c = in[i];
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (++i >= in.size())
            return std::nullopt;
        switch (in[i].unicode()) {
        case u'n': out += u'\n'; break;
        case u't': out += u'\t'; break;
        case u'\\': out += u'\\'; break;
        case u'u': {
            const QString hex = in.mid(i + 1, 4);
            bool ok = false;
            const ushort code = hex.toUShort(&ok, 16);
            if (!ok || hex.size() != 4)
                return std::nullopt;
            out += QChar(code);
            i += 4;
            break;
        }
        default: return std::nullopt;
        }
    }
    return out;
}

} // namespace

std::map<UINT, std::u16string> ParseStringTable(const QByteArray& tsv)
{
    std::map<UINT, std::u16string> table;
    for (const QByteArray& raw : tsv.split('\n')) {
        const QString line = QString::fromUtf8(raw).remove(u'\r');
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        if (tab <= 0)
            continue;
        bool ok = false;
        const UINT id = line.left(tab).trimmed().toUInt(&ok);
        const qsizetype nameEnd = line.indexOf(u'\t', tab + 1);
        const qsizetype textStart = (nameEnd < 0 ? tab : nameEnd) + 1;
        const auto text = ok ? Unescape(line.mid(textStart)) : std::nullopt;
        if (text)
            table[id] = text::FromQString(*text);
    }
    return table;
}

} // namespace ui
