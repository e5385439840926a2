#include "catalogue/assets/tests/AssetFolderTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

using cataloguetest::PathText;
using plugintest::FakePlugInFormats;

std::string Contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using AssetCompanionTest = cataloguetest::WritableAndRawFolderTest;

TEST_F(AssetCompanionTest, SidecarsSitBesideTheFileByFormat)
{
    const fs::path folder = m_temp.Path();
    EXPECT_EQ(Asset(folder / "photo.jpg")->GetSidecarPath(), PathText(folder / "photo.jpg.xmp"));
    EXPECT_EQ(Asset(folder / "photo.NEF")->GetSidecarPath(), PathText(folder / "photo.xmp"));
    const RefCountPtr<CAsset> sidecar = Asset(folder / "photo.xmp");
    EXPECT_TRUE(sidecar->IsSidecarFile());
    EXPECT_EQ(sidecar->GetSidecarPath(), PathText(folder / "photo.xmp"));

    const RefCountPtr<CAsset> picture = Asset(m_temp.Write("a.jpg"));
    EXPECT_FALSE(picture->HasSidecar(false));
    m_temp.Write("a.jpg.xmp");
    EXPECT_FALSE(picture->HasSidecar(false)) << "kept until refreshed";
    EXPECT_TRUE(picture->HasSidecar(true));
}

TEST_F(AssetCompanionTest, OriginalsLiveInTheirSubFolder)
{
    const RefCountPtr<CAsset> asset = Asset(m_temp.Path() / "photo.jpg");
    EXPECT_EQ(asset->GetOriginalPath(), PathText(m_temp.Path() / "[Originals]" / "photo.jpg"));
    m_manager.originals.folderName.Empty();
    EXPECT_TRUE(asset->GetOriginalPath().IsEmpty()) << "no originals kept";
}

TEST_F(AssetCompanionTest, AudioNotesTakeTheDotOfTheFileNameOnly)
{
    const fs::path dotted = m_temp.Path() / "trip.2024";
    const struct {
        fs::path picture;
        const char* note; // empty: no note
    } cases[] = {
        {m_temp.Path() / "photo.jpg", "photo.wav"},
        {dotted / "photo.jpg", "trip.2024/photo.wav"},
        {dotted / "photo", ""},
        {m_temp.Path() / "photo", ""},
    };
    for (const auto& c : cases) {
        CString note = u"left over";
        const bool has = Asset(c.picture)->GetAudioNotePath(&note);
        EXPECT_EQ(has, *c.note != 0) << c.picture;
        if (has) {
            EXPECT_EQ(note, PathText(m_temp.Path() / c.note));
        }
    }

    // The old rule would have named trip.wav beside the folder and deleted it.
    fs::create_directory(dotted);
    const fs::path outside = m_temp.Write("trip.wav", "keep");
    const fs::path extensionless = m_temp.Write("trip.2024/photo");
    EXPECT_FALSE(Asset(extensionless)->DeleteAudioNote());
    EXPECT_TRUE(fs::exists(outside));
}

TEST_F(AssetCompanionTest, AudioNotesAreFoundCopiedAndDeleted)
{
    const fs::path picture = m_temp.Write("photo.jpg");
    const RefCountPtr<CAsset> asset = Asset(picture);
    EXPECT_FALSE(asset->HasAudioNote(false, false));
    m_temp.Write("photo.wav", "RIFF-note");
    EXPECT_FALSE(asset->HasAudioNote(false, false)) << "known until refreshed";
    EXPECT_TRUE(asset->HasAudioNote(false, true));

    const fs::path copy = m_temp.Path() / "copy.wav";
    EXPECT_TRUE(asset->CopyAudioNote(PathText(copy)));
    EXPECT_EQ(Contents(copy), "RIFF-note");

    FakePlugInFormats::Picture withAudio;
    withAudio.formatId = 10;
    withAudio.audio = "RIFF-embedded";
    m_plugIns.AddPicture(PathText(picture), withAudio);
    EXPECT_TRUE(asset->CopyAudioNote(PathText(copy)));
    EXPECT_EQ(Contents(copy), "RIFF-embedded") << "the embedded note comes first";

    EXPECT_TRUE(asset->DeleteAudioNote());
    EXPECT_FALSE(fs::exists(m_temp.Path() / "photo.wav"));
}

TEST_F(AssetCompanionTest, SnapshotNamesSurviveMarkupCharacters)
{
    const RefCountPtr<CAsset> asset = Asset(m_temp.Path() / "photo.jpg");
    const std::vector<CString> names = {u"plain", u"a<b", u"R&D", u"x</snapshot>y", u"&lt;kept&gt;", u""};
    EXPECT_TRUE(asset->SetSnapshotList(names, 2));
    std::vector<CString> read;
    EXPECT_TRUE(asset->GetSnapshotList(&read, 3));
    EXPECT_EQ(read, names);
    EXPECT_TRUE(asset->HasSnapshots(3));
    EXPECT_FALSE(asset->SetSnapshotList(names, 0)) << "no metadata writer: nothing written, nothing stored";
}

TEST_F(AssetCompanionTest, SnapshotTextsParseByMatchingElements)
{
    const struct {
        const char16_t* text;
        std::vector<CString> names;
    } cases[] = {
        {u"<snapshot>one</snapshot><snapshot>two</snapshot>", {u"one", u"two"}},
        {u"<snapshot>outer<snapshot>in</snapshot>tail</snapshot>", {u"outer<snapshot>in</snapshot>tail"}},
        {u"noise<snapshot>a</snapshot>noise", {u"a"}},
        {u"<snapshot>a</snapshot><snapshot>unclosed", {u"a"}},
        {u"", {}},
    };
    for (const auto& c : cases) {
        std::vector<CString> names = {u"left over"};
        CAsset::ParseSnapshots(c.text, &names);
        EXPECT_EQ(names, c.names) << CStringA(c.text).GetString();
    }
}

TEST_F(AssetCompanionTest, PicturesOpenThroughTheirFolderWithSettingsForRawFiles)
{
    const fs::path raw = m_temp.Write("photo.nef");
    m_plugIns.AddOpenableFile(PathText(raw), 20);
    const RefCountPtr<CAsset> asset = Asset(raw);
    CDBAssetRec* row = asset->LockRecord();
    row->developSettings = u"<settings exposure=\"1\"/>";
    row->MarkValid(AssetField::DevelopSettings, false);
    asset->UnlockRecord();

    const std::unique_ptr<Image> image = asset->OpenImage(2, true);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(m_folderFake->fileOpens, 1);
    EXPECT_EQ(m_plugIns.lastSettings, u"<settings exposure=\"1\"/>");

    const fs::path jpeg = m_temp.Write("photo.jpg");
    m_plugIns.AddOpenableFile(PathText(jpeg), 10);
    m_plugIns.lastSettings.Empty();
    EXPECT_NE(Asset(jpeg)->OpenImage(2, true), nullptr);
    EXPECT_TRUE(m_plugIns.lastSettings.IsEmpty()) << "writable formats keep settings with their originals";
}

} // namespace
