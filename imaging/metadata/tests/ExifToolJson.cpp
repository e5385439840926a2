#include "imaging/metadata/tests/ExifToolJson.h"

#include "imaging/testing/RunProgram.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace metadata::testing {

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

} // namespace metadata::testing
