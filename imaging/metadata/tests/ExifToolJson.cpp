#include "imaging/metadata/tests/ExifToolJson.h"

#include "imaging/testing/RunProgram.h"

#include "imaging/metadata/makernote/MakerNoteTables.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstring>

namespace metadata::testing {
namespace {

// The entry's numbers as our reader holds them: small values in host order,
// larger ones in the note's order (read through the formatters' own helper);
// bytes of a small value are kept as a 32-bit number read in the note's order.
std::optional<std::vector<double>> EntryNumbers(const ExifMetadataItem& e, int order)
{
    std::vector<double> out;
    const auto word = [&](DWORD i) { return NoteNumberAt(e, i, NoteNumber::Word, order).value_or(0); };
    const auto dword = [&](DWORD i) { return NoteNumberAt(e, i, NoteNumber::Dword, order).value_or(0); };
    for (DWORD i = 0; i < e.count; ++i) {
        switch (e.type) {
        case TIFF_BYTE:
        case TIFF_UNDEFINED:
        case TIFF_SBYTE: {
            const bool reversed = e.IsInline() && order == BIG_ENDIAN_ORDER;
            const BYTE b = e.Bytes()[reversed ? 3 - i : i];
            out.push_back(e.type == TIFF_SBYTE ? double(static_cast<signed char>(b)) : double(b));
            break;
        }
        case TIFF_SHORT: out.push_back(word(i)); break;
        case TIFF_SSHORT: out.push_back(static_cast<SHORT>(word(i))); break;
        case TIFF_LONG: out.push_back(dword(i)); break;
        case TIFF_SLONG: out.push_back(static_cast<LONG>(dword(i))); break;
        case TIFF_RATIONAL: out.push_back(double(dword(2 * i)) / dword(2 * i + 1)); break;
        case TIFF_SRATIONAL:
            out.push_back(double(static_cast<LONG>(dword(2 * i))) / static_cast<LONG>(dword(2 * i + 1)));
            break;
        default: return std::nullopt;
        }
    }
    return out;
}

// exiftool's value as numbers: one number, a list "1 2 3" or [1, 2, 3], a
// version "2.2.0.0", or binary bytes.
std::optional<std::vector<double>> ReferenceNumbers(const QJsonValue& value)
{
    if (value.isDouble())
        return std::vector<double>{value.toDouble()};
    std::vector<double> out;
    if (value.isArray()) {
        for (const QJsonValue& element : value.toArray()) {
            const auto numbers = ReferenceNumbers(element);
            if (!numbers)
                return std::nullopt;
            out.insert(out.end(), numbers->begin(), numbers->end());
        }
        return out;
    }
    const QString text = value.toString();
    if (text.startsWith(u"base64:")) {
        for (const char c : QByteArray::fromBase64(text.mid(7).toLatin1()))
            out.push_back(static_cast<unsigned char>(c));
        return out;
    }
    const QChar separator = text.count(u'.') > 1 ? u'.' : u' ';
    for (const QString& part : text.split(separator, Qt::SkipEmptyParts)) {
        bool ok = false;
        out.push_back(part.toDouble(&ok));
        if (!ok)
            return std::nullopt;
    }
    return out;
}

std::string TrimmedText(std::string text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0'))
        text.pop_back();
    return text;
}

bool SameNumbers(const std::vector<double>& ours, const std::vector<double>& reference)
{
    if (ours.size() != reference.size())
        return false;
    for (std::size_t i = 0; i < ours.size(); ++i)
        if (std::fabs(ours[i] - reference[i]) > 1e-6 * std::max(1.0, std::fabs(reference[i])))
            return false;
    return true;
}

} // namespace

std::vector<ExifToolTag> ReadWithExifTool(const std::filesystem::path& file)
{
    // -u adds the tags exiftool has no name for, -b gives binary values whole.
    const auto out =
        testsupport::RunProgram({"exiftool", "-j", "-n", "-a", "-u", "-b", "-D", "-G1:5:6", file.string()});
    if (!out)
        return {};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(*out));
    if (!doc.isArray() || doc.array().isEmpty())
        return {};
    std::vector<ExifToolTag> tags;
    const QJsonObject object = doc.array().first().toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // "Group:Path:Format:Name", where a value inside a record has no format.
        const QStringList parts = it.key().split(u':');
        if (parts.size() < 3 || !it.value().isObject())
            continue;
        ExifToolTag tag;
        tag.group = parts.front().toStdString();
        tag.path = parts[1].toStdString();
        tag.format = parts.size() > 3 ? parts[2].toStdString() : std::string();
        tag.name = parts.back().toStdString();
        tag.id = it.value().toObject().value(u"id");
        tag.value = it.value().toObject().value(u"val");
        tags.push_back(std::move(tag));
    }
    return tags;
}

bool AgreesWithExifTool(const ExifMetadataItem& e, int order, const QJsonValue& reference)
{
    const bool textual = e.type == TIFF_ASCII || e.type == TIFF_UNDEFINED;
    if (textual && reference.isString() && !reference.toString().startsWith(u"base64:")) {
        const auto* bytes = reinterpret_cast<const char*>(e.Bytes());
        const std::string ours = TrimmedText(std::string(bytes, bytes ? strnlen(bytes, e.ValueSize()) : 0));
        if (ours == TrimmedText(reference.toString().toStdString()))
            return true;
    }
    const auto ours = EntryNumbers(e, order);
    const auto theirs = ReferenceNumbers(reference);
    return ours && theirs && SameNumbers(*ours, *theirs);
}

} // namespace metadata::testing
