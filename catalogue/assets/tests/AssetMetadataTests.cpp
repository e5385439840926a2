#include "catalogue/assets/tests/AssetFolderTest.h"
#include "catalogue/data/MetadataFieldDefs.h"
#include "catalogue/data/tests/FakeMetadataLibWrapper.h"
#include "imaging/metadata/makernote/MakerNoteDecoder.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

using cataloguetest::FakeMetadataLibWrapper;

using cataloguetest::kCommentKind;
using cataloguetest::kExifKind;
using cataloguetest::PathText;

// Tags of the test's field catalogue.
constexpr int kExposureTag = 100;   // an EXIF integer
constexpr int kTakenTag = 150;      // an EXIF date, never loaded anywhere
constexpr int kDigitisedTag = 151;  // an EXIF date the catalogue holds empty
constexpr int kHeadlineTag = 490;   // an IPTC text
constexpr int kDurationTag = 180;   // a media integer

LONGLONG Integer(const MetadataValue& value)
{
    return value.GetValue() != nullptr ? std::get<LONGLONG>(*value.GetValue()) : -1;
}

// A catalogued JPEG (asset 501 in catalogue folder 40) whose format carries
// EXIF and comments but no IPTC.
class AssetMetadataTest : public cataloguetest::AssetFolderTest {
protected:
    void SetUp() override
    {
        AssetFolderTest::SetUp();
        m_manager.handler.AddImageType(30, 10, {kExifKind, kCommentKind});
        for (auto [tag, type, field] : {std::tuple{kExposureTag, DBFieldType::Integer, 9100},
                                        std::tuple{kTakenTag, DBFieldType::DateTime, 9150},
                                        std::tuple{kDigitisedTag, DBFieldType::DateTime, 9151},
                                        std::tuple{kHeadlineTag, DBFieldType::String, 9490},
                                        std::tuple{kDurationTag, DBFieldType::Integer, 9180},
                                        std::tuple{53, DBFieldType::Memo, 9053},
                                        std::tuple{142, DBFieldType::String, 9142},
                                        std::tuple{144, DBFieldType::String, 9144}})
            m_manager.handler.AddTag(tag, type, field);
        m_manager.metadataFiles = &m_files;

        const fs::path file = m_temp.Write("a.jpg");
        m_plugIns.AddOpenableFile(PathText(file), 10);
        m_manager.catalog.Store(40, u"a.jpg", {501, 0, FILETIME{20000, 0}});
        m_asset = Asset(file);
        ASSERT_EQ(m_asset->GetAssetID(1), 501);
        m_asset->SetImageType(10, 2);
    }

    void MarkScanned(bool scanned)
    {
        CDBAssetRec* row = m_asset->LockRecord();
        row->hasExifScan = scanned ? TriState::kYes : TriState::kNo;
        row->MarkValid(AssetField::HasExifScan, false);
        m_asset->UnlockRecord();
    }

    int Writes() const { return m_manager.catalog.updates + m_manager.catalog.adds; }

    FakeMetadataLibWrapper m_files;
    RefCountPtr<CAsset> m_asset;
};

TEST_F(AssetMetadataTest, TagsAreAnsweredByTheirStoredFieldsOrTheirKind)
{
    MetadataValue value;
    EXPECT_TRUE(m_asset->GetMetadataValue(5, &value, 3));
    CString text;
    value.GetDisplayString(text);
    EXPECT_EQ(text, u"a") << "the name without extension";

    EXPECT_TRUE(m_asset->SetCaption(u"Harbour", 2, true));
    EXPECT_TRUE(m_asset->GetMetadataValue(19, &value, 3));
    value.GetDisplayString(text);
    EXPECT_EQ(text, u"Harbour");

    EXPECT_FALSE(m_asset->GetMetadataValue(22, &value, 3)) << "keywords come from the catalogue's lists";
    const int opened = m_plugIns.opened;
    EXPECT_FALSE(m_asset->GetMetadataValue(kHeadlineTag, &value, 0)) << "the format has no IPTC";
    EXPECT_EQ(m_plugIns.opened, opened) << "the file was not touched";
    EXPECT_EQ(m_files.reads, 0);
}

TEST_F(AssetMetadataTest, ExtendedValuesComeFromTheCatalogueThenTheFileByMode)
{
    MetadataValue value;
    EXPECT_FALSE(m_asset->GetMetadataValue(kExposureTag, &value, 3)) << "nothing cached yet";

    CDBFieldValue stored(DBFieldType::Integer);
    stored.Set(LONGLONG{7});
    m_manager.catalog.StoreValue(501, 9100, stored);
    m_files.inFile[kExposureTag] = LONGLONG{9};
    EXPECT_TRUE(m_asset->GetMetadataValue(kExposureTag, &value, 0));
    EXPECT_EQ(Integer(value), 7) << "the catalogue's value";
    EXPECT_EQ(m_files.reads, 0);

    EXPECT_TRUE(m_asset->GetMetadataValue(kExposureTag, &value, 5));
    EXPECT_EQ(Integer(value), 9) << "the file's value";
    EXPECT_EQ(m_files.reads, 1);
}

TEST_F(AssetMetadataTest, AValueTheCatalogueLacksIsReadFromAFileNotScannedYet)
{
    m_files.inFile[kExposureTag] = LONGLONG{9};
    MarkScanned(true);
    MetadataValue value;
    EXPECT_TRUE(m_asset->GetMetadataValue(kExposureTag, &value, 0));
    EXPECT_EQ(m_files.reads, 0) << "the scanned file has nothing more";

    m_asset->ResetMetadataCache();
    MarkScanned(false);
    EXPECT_TRUE(m_asset->GetMetadataValue(kExposureTag, &value, 0));
    EXPECT_EQ(Integer(value), 9);
    EXPECT_EQ(m_files.reads, 1);
    const CDBAssetRec* row = m_asset->LockRecord();
    EXPECT_EQ(row->hasExifScan, TriState::kYes);
    m_asset->UnlockRecord();
}

TEST_F(AssetMetadataTest, AWriteGoesToTheFileFirstAndAFailureLeavesTheCatalogue)
{
    MetadataValue value;
    value.SetValue(MetadataFieldDef{kExposureTag}, LONGLONG{12});
    m_files.failing = "exif";
    const int writes = Writes();
    EXPECT_FALSE(m_asset->SetMetadataValue(kExposureTag, value, 0, false, false));
    EXPECT_EQ(Writes(), writes);
    MetadataValue read;
    EXPECT_FALSE(m_asset->GetMetadataValue(kExposureTag, &read, 3));

    m_files.failing.clear();
    EXPECT_TRUE(m_asset->SetMetadataValue(kExposureTag, value, 0, false, false));
    EXPECT_EQ(m_files.calls.back(), "exif 100");
    EXPECT_EQ(Writes(), writes + 1);
    EXPECT_TRUE(m_asset->GetMetadataValue(kExposureTag, &read, 3));
    EXPECT_EQ(Integer(read), 12);

    value.SetValue(MetadataFieldDef{kDurationTag}, LONGLONG{3});
    EXPECT_FALSE(m_asset->SetMetadataValue(kDurationTag, value, 0, false, false)) << "media tags are never written";
}

TEST_F(AssetMetadataTest, WritingToTheFileGoesInOrderAndNeverErasesAnUnloadedDate)
{
    CDBFieldValue emptyDate(DBFieldType::DateTime);
    emptyDate.Set(FILETIME{});
    m_manager.catalog.StoreValue(501, 9151, emptyDate);
    MetadataValue comment;
    comment.SetValue(MetadataFieldDef{53}, CString(u"note"));
    ASSERT_TRUE(m_asset->SetMetadataValue(53, comment, 2, false, true));
    ASSERT_TRUE(m_asset->SetCaption(u"Harbour", 2, true));
    MetadataValue exposure;
    exposure.SetValue(MetadataFieldDef{kExposureTag}, LONGLONG{12});
    ASSERT_TRUE(m_asset->SetMetadataValue(kExposureTag, exposure, 2, false, true));

    const std::vector<int> tags = {kTakenTag, kExposureTag, 19, 53, kDigitisedTag, kDurationTag};
    EXPECT_TRUE(m_asset->WriteMetadataToFile(tags, false));
    EXPECT_EQ(m_files.calls, (std::vector<std::string>{"comment 53", "own 19", "iptc+exif 100 151"}))
        << "the date never loaded stays as the file has it; the one known empty is written";

    m_files.calls.clear();
    m_files.failing = "comment";
    const int writes = Writes();
    EXPECT_FALSE(m_asset->WriteMetadataToFile(tags, false));
    EXPECT_EQ(m_files.calls, (std::vector<std::string>{"comment 53"})) << "a failed step ends the write";
    EXPECT_EQ(Writes(), writes);
}

TEST_F(AssetMetadataTest, RemovingGpsTagsEmptiesThemAndEndsThePendingLookUp)
{
    MetadataValue position;
    position.SetValue(MetadataFieldDef{142}, CString(u"52.5"));
    m_asset->SetMetadataValue(142, position, 2, false, true);
    position.SetValue(MetadataFieldDef{144}, CString(u"13.4"));
    m_asset->SetMetadataValue(144, position, 2, false, true);
    EXPECT_TRUE(m_asset->HasGpsPosition(true));

    EXPECT_TRUE(m_asset->RemoveGpsTags({19, 142, 144}, false));
    EXPECT_EQ(m_files.calls.back(), "delete-gps 142 144");
    EXPECT_FALSE(m_asset->HasGpsPosition(true));
    const CDBAssetRec* row = m_asset->LockRecord();
    EXPECT_EQ(row->lookupPending, TriState::kNo);
    EXPECT_TRUE(row->changedMask & AssetField::Bit(AssetField::LookupPending));
    m_asset->UnlockRecord();
}

TEST_F(AssetMetadataTest, ARescanThatFindsAPositionMakesALookUpPending)
{
    bool failed = true;
    EXPECT_TRUE(m_asset->RescanEmbeddedMetadata(&failed));
    EXPECT_FALSE(failed);
    EXPECT_EQ(m_asset->LockRecord()->lookupPending, 0) << "no position, no look-up";
    m_asset->UnlockRecord();

    m_files.inFile[142] = CString(u"52.5");
    m_files.inFile[144] = CString(u"13.4");
    EXPECT_TRUE(m_asset->RescanEmbeddedMetadata(&failed));
    EXPECT_EQ(m_asset->LockRecord()->lookupPending, TriState::kYes);
    m_asset->UnlockRecord();

    m_files.failing = "read";
    EXPECT_FALSE(m_asset->RescanEmbeddedMetadata(&failed));
    EXPECT_TRUE(failed);
}

TEST_F(AssetMetadataTest, TheDateTakenIsReadFromAFileNotScannedWhenTheCatalogueHasNone)
{
    m_files.inFile[83] = FILETIME{50000, 0};
    MarkScanned(true);
    FILETIME date{};
    EXPECT_FALSE(m_asset->GetExifDate(&date, 0));
    EXPECT_EQ(m_files.reads, 0) << "a scanned file has no date the catalogue lacks";

    MarkScanned(false);
    EXPECT_TRUE(m_asset->GetExifDate(&date, 0));
    EXPECT_EQ(date.dwLowDateTime, 50000u);
    EXPECT_EQ(m_files.reads, 1);
    EXPECT_TRUE(m_asset->GetExifDate(&date, 1));
    EXPECT_EQ(m_files.reads, 1) << "kept";

    const FILETIME later{90000, 0};
    m_files.failing = "exif";
    EXPECT_FALSE(m_asset->SetExifDate(later, 0));
    m_asset->GetExifDate(&date, 3);
    EXPECT_EQ(date.dwLowDateTime, 50000u) << "a failed file write leaves the row";
    m_files.failing.clear();
    EXPECT_TRUE(m_asset->SetExifDate(later, 0));
    m_asset->GetExifDate(&date, 3);
    EXPECT_EQ(date.dwLowDateTime, 90000u);
}

TEST_F(AssetMetadataTest, FormatsWithoutExifHaveNoDateTaken)
{
    m_manager.handler.AddImageType(31, 11, {kCommentKind});
    m_asset->SetImageType(11, 2);
    m_files.inFile[83] = FILETIME{50000, 0};
    FILETIME date{};
    EXPECT_FALSE(m_asset->GetExifDate(&date, 0));
    EXPECT_EQ(m_files.reads, 0);
}

TEST_F(AssetMetadataTest, EntriesAnswerTheirDisplayNameAndReadPictureDiscItemsFromTheCatalogueOnly)
{
    const DirEntryRefCountPtr entry = m_entries.GetAt(m_entries.GetCount() - 1);
    MetadataValue value;
    EXPECT_TRUE(entry->GetMetadataValue(4, &value, 0, 1));
    CString name;
    value.GetDisplayString(name);
    EXPECT_EQ(name, u"a.jpg");

    m_files.inFile[kExposureTag] = LONGLONG{9};
    MarkScanned(false);
    m_folderFake->kind = FolderKind::PictureDisc;
    EXPECT_TRUE(entry->GetMetadataValue(kExposureTag, &value, 0, 1));
    EXPECT_EQ(m_files.reads, 0) << "picture discs are read from the catalogue";
    m_folderFake->kind = FolderKind::FileFolder;
    m_asset->ResetMetadataCache();
    EXPECT_TRUE(entry->GetMetadataValue(kExposureTag, &value, 0, 1));
    EXPECT_EQ(Integer(value), 9);
    EXPECT_EQ(m_files.reads, 1);

    MetadataValue caption;
    caption.SetString(MetadataFieldDef{19}, u"Harbour");
    EXPECT_TRUE(entry->SetMetadataValue(19, &caption, 2, 0));
    EXPECT_TRUE(entry->GetMetadataValue(19, &value, 3, 1));
    value.GetDisplayString(name);
    EXPECT_EQ(name, u"Harbour");
}

// Canon notes here become one row per entry and one row telling whether
// the ISO speed reached the decoder.
class EchoCanonFormatter final : public metadata::MakerNoteFormatter {
public:
    void AppendRows(const metadata::ExifMetadataItem&, const metadata::MakerNoteContext& context,
                    metadata::MakerNoteRows& rows) const override
    {
        rows.Append(u"Macro mode", u"  macro  ");
        rows.Append(u"ISO seen", context.exif != nullptr && context.exif->FindItem(34855) != nullptr ? u"yes" : u"no");
    }
};

TEST_F(AssetMetadataTest, MakerNoteTextsAreDecodedOnceFromTheStoredNote)
{
    metadata::SetMakerNoteFormatter(metadata::MAKER_CANON, std::make_shared<EchoCanonFormatter>());
    for (auto [tag, type, field] : {std::tuple{98, DBFieldType::BinaryMemo, 9098},
                                    std::tuple{55, DBFieldType::String, 9055},
                                    std::tuple{56, DBFieldType::String, 9056},
                                    std::tuple{74, DBFieldType::Integer, 9074},
                                    std::tuple{300, DBFieldType::String, 9300},
                                    std::tuple{301, DBFieldType::String, 9301}})
        m_manager.handler.AddTag(tag, type, field);
    m_manager.handler.AddMakerNoteLabel(u"Macro mode", 300);
    m_manager.handler.AddMakerNoteLabel(u"ISO seen", 301);
    // Little-endian, offsets from the note's start; one SHORT entry.
    const std::vector<BYTE> note = {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 3, 0, 1, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0};
    const auto store = [&](int field, CDBFieldValue::Payload payload, DBFieldType type) {
        CDBFieldValue value(type);
        value.Set(std::move(payload));
        m_manager.catalog.StoreValue(501, field, value);
    };
    MarkScanned(true);

    MetadataValue value;
    EXPECT_FALSE(m_asset->GetMetadataValue(300, &value, 0)) << "no stored note yet";
    store(9098, note, DBFieldType::BinaryMemo);
    store(9055, CString(u"Canon"), DBFieldType::String);
    store(9074, LONGLONG{200}, DBFieldType::Integer);
    EXPECT_FALSE(m_asset->GetMetadataValue(300, &value, 0)) << "a scanned file's missing note is not asked again";

    m_asset->ResetMetadataCache();
    EXPECT_TRUE(m_asset->GetMetadataValue(300, &value, 0));
    CString text;
    value.GetDisplayString(text);
    EXPECT_EQ(text, u"macro");
    EXPECT_TRUE(m_asset->GetMetadataValue(301, &value, 3));
    value.GetDisplayString(text);
    EXPECT_EQ(text, u"yes") << "a Canon note sees the ISO speed";

    MetadataValue given;
    given.SetString(MetadataFieldDef{300}, u"given");
    EXPECT_TRUE(m_asset->SetMetadataValue(300, given, 2, false, false));
    EXPECT_TRUE(m_asset->GetMetadataValue(300, &value, 0));
    value.GetDisplayString(text);
    EXPECT_EQ(text, u"given");
    metadata::SetMakerNoteFormatter(metadata::MAKER_CANON, nullptr);
}

} // namespace
