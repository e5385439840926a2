// Maker notes of real camera files: the small pictures of tests/data and the
// photographs of Debian's mate-backgrounds, decoded by our reader and checked
// against exiftool run as a process. Values are compared as numbers where
// exiftool gives numbers, since its forms differ from ours.
#include "imaging/metadata/makernote/ExifMakerNote.h"
#include "imaging/metadata/makernote/MakerNoteFormatters.h"
#include "imaging/metadata/makernote/MakerNoteTables.h"
#include "imaging/metadata/tests/CameraFiles.h"
#include "imaging/metadata/tests/ExifToolJson.h"
#include "imaging/metadata/tests/TestTexts.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace metadata {
namespace {

namespace fs = std::filesystem;
using testing::CameraFile;
using testing::ExifToolTag;
using testing::kTexts;

// Entries exiftool shows as records of sub-values, each with its own id, and
// never as the entry's own value.
const std::set<std::pair<std::string, int>> kRecords = {
    {"Canon", 0x0001}, {"Canon", 0x0002}, {"Canon", 0x0004},
};

// Entries exiftool reads in another format than the note states: Sony's HDR
// setting is one 32-bit number that exiftool splits into two 16-bit halves.
const std::map<std::pair<std::string, int>, WORD> kReadAs = {
    {{"Sony", 0x200A}, TIFF_SHORT},
};

// The entry seen in another format, its bytes unchanged.
ExifMetadataItem ReadAs(const ExifMetadataItem& entry, WORD type)
{
    ExifMetadataItem view(entry);
    view.count = DWORD(entry.ValueSize() / TiffTypeSize(type));
    view.type = type;
    return view;
}

// Keeps a copy of every entry it is shown, so a test sees what was read.
class RecordingFormatter : public MakerNoteFormatter {
public:
    void AppendRows(const ExifMetadataItem& entry, const MakerNoteContext& context, MakerNoteRows& rows) const override
    {
        entries.emplace_back(entry);
        byteOrder = context.byteOrder;
        rows.Append(u"entry", u"");
    }
    mutable std::vector<ExifMetadataItem> entries;
    mutable int byteOrder = LITTLE_ENDIAN_ORDER;
};

struct DecodedNote {
    int maker = 0;
    MakerNoteRows rows;
    std::vector<BYTE> condensed;
};

// The pictures whose maker note our reader takes up: makers it does not know
// (such as "KONICA MINOLTA") are left out. The formatters must be installed.
std::vector<CameraFile> FilesWithMakerNotes()
{
    std::vector<CameraFile> files;
    for (const fs::path& path : testing::RealPictures()) {
        auto file = testing::ReadCameraFile(path);
        if (!file || file->makerNote.empty())
            continue;
        const auto exif = file->ExifTable();
        MakerNoteRows rows;
        if (DecodeExifMakerNote(*exif, rows, file->NoteRequest(*exif, &kTexts)))
            files.push_back(std::move(*file));
    }
    return files;
}

std::u16string Utf16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// Decodes a note held by itself (a condensed one), counting offsets from its start.
bool DecodeHeldNote(const CameraFile& file, const ExifMetadata& exif, const std::vector<BYTE>& note, MakerNoteRows& rows)
{
    const std::u16string make = Utf16(file.make);
    const std::u16string model = Utf16(file.model);
    MakerNoteRequest r = file.NoteRequest(exif, &kTexts);
    r.note = note.data();
    r.length = note.size();
    r.make = make;
    r.model = model;
    r.offsetBase = 0;
    r.keep = false;
    return DecodeMakerNote(r, rows, nullptr, nullptr);
}

class RealCameraFiles : public ::testing::Test {
protected:
    void SetUp() override { InstallMakerNoteFormatters(); }
    void TearDown() override { InstallMakerNoteFormatters(); }

    static DecodedNote Decode(const CameraFile& file, const ExifMetadata& exif)
    {
        DecodedNote decoded;
        EXPECT_TRUE(DecodeExifMakerNote(exif, decoded.rows, file.NoteRequest(exif, &kTexts), &decoded.maker,
                                        &decoded.condensed))
            << file.path;
        return decoded;
    }
};

TEST_F(RealCameraFiles, FixturesHoldMakerNotesIptcAndXmp)
{
    std::set<std::string> makers;
    int withXmp = 0;
    for (const fs::path& path : testing::CameraFixtures()) {
        const auto file = testing::ReadCameraFile(path);
        ASSERT_TRUE(file) << path;
        if (!file->makerNote.empty())
            makers.insert(file->make);
        withXmp += file->xmp.empty() ? 0 : 1;
    }
    EXPECT_EQ(makers, (std::set<std::string>{"Canon", "SONY"}));
    EXPECT_GE(withXmp, 3);
}

TEST_F(RealCameraFiles, CondensedNotesDecodeToTheSameRows)
{
    const auto files = FilesWithMakerNotes();
    ASSERT_GE(files.size(), 2u);
    for (const CameraFile& file : files) {
        const auto exif = file.ExifTable();
        const DecodedNote decoded = Decode(file, *exif);
        ASSERT_FALSE(decoded.condensed.empty()) << file.path;
        MakerNoteRows again;
        ASSERT_TRUE(DecodeHeldNote(file, *exif, decoded.condensed, again)) << file.path;
        EXPECT_EQ(again.labels, decoded.rows.labels) << file.path;
        EXPECT_EQ(again.values, decoded.rows.values) << file.path;
    }
}

// The entries our reader keeps (those the condensed note holds), with the
// byte order it read them in.
std::pair<std::vector<ExifMetadataItem>, int> KeptEntries(const CameraFile& file, const ExifMetadata& exif,
                                                          const DecodedNote& decoded)
{
    auto recorder = std::make_shared<RecordingFormatter>();
    SetMakerNoteFormatter(decoded.maker, recorder);
    MakerNoteRows rows;
    DecodeHeldNote(file, exif, decoded.condensed, rows);
    InstallMakerNoteFormatters();
    return {recorder->entries, recorder->byteOrder};
}

TEST_F(RealCameraFiles, EveryKeptMakerNoteEntryAgreesWithExifTool)
{
    const auto files = FilesWithMakerNotes();
    ASSERT_GE(files.size(), 2u);
    for (const CameraFile& file : files) {
        const auto exif = file.ExifTable();
        const DecodedNote decoded = Decode(file, *exif);
        std::map<int, ExifToolTag> reference;
        std::string group;
        for (ExifToolTag& tag : testing::ReadWithExifTool(file.path))
            if (tag.path.ends_with("ExifIFD-MakerNotes") && tag.id.isDouble()) {
                group = tag.group;
                reference.emplace(tag.id.toInt(), std::move(tag));
            }
        ASSERT_FALSE(reference.empty()) << file.path << ": exiftool (libimage-exiftool-perl) is needed";
        const auto [entries, order] = KeptEntries(file, *exif, decoded);
        int compared = 0;
        for (const ExifMetadataItem& entry : entries) {
            const auto it = reference.find(entry.tag);
            if (it == reference.end()) {
                EXPECT_TRUE(kRecords.count({group, entry.tag})) << file.path << " " << group << " tag " << entry.tag
                                                                << " is not in exiftool's output";
                continue;
            }
            const auto readAs = kReadAs.find({group, entry.tag});
            ++compared;
            EXPECT_TRUE(testing::AgreesWithExifTool(readAs == kReadAs.end() ? entry : ReadAs(entry, readAs->second), order,
                               it->second.value))
                << file.path << " " << group << ":" << it->second.name << " (" << entry.tag << ") type " << entry.type
                << " exiftool " << it->second.value.toVariant().toString().left(200).toStdString();
        }
        EXPECT_GE(compared, 3) << file.path << ": too few entries compared, the check would prove little";
    }
}

} // namespace
} // namespace metadata
