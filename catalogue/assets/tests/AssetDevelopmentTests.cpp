#include "catalogue/assets/tests/AssetFolderTest.h"
#include "catalogue/data/tests/FakeMetadataLibWrapper.h"
#include "imaging/develop/DevelopEngine.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

using cataloguetest::FakeMetadataLibWrapper;
using cataloguetest::PathText;
using plugintest::FakePlugInFormats;

// A develop engine whose settings crop when they say "crop" and develop to
// half the picture's size.
class HalvingProcessor final : public CDevelopProcessor {
public:
    class Params final : public CDevelopParams {
    public:
        bool Parse(const CString& text) override
        {
            m_crop = m_crop || text.Find(u"crop") >= 0;
            return text.Find(u"<parameters>") >= 0;
        }
        bool IsCropOn() const override { return m_crop; }
        bool IsRotateOn() const override { return false; }

    private:
        bool m_crop = false;
    };

    std::unique_ptr<CDevelopParams> CreateParams() const override { return std::make_unique<Params>(); }
    SIZE GetOutputSize(const CDevelopParams&, SIZE source) const override { return {source.cx / 2, source.cy / 2}; }
};

// JPEG files can be written; NEF files are raw and keep their own settings.
class AssetDevelopmentTest : public cataloguetest::WritableAndRawFolderTest {
protected:
    void SetUp() override
    {
        WritableAndRawFolderTest::SetUp();
        m_manager.metadataFiles = &m_files;
    }

    const CDBAssetRec& Row(const RefCountPtr<CAsset>& asset)
    {
        const CDBAssetRec* row = asset->LockRecord();
        asset->UnlockRecord();
        return *row;
    }

    FakeMetadataLibWrapper m_files;
};

TEST_F(AssetDevelopmentTest, EmptySettingsOnAPictureWithoutOriginalsOnlyClearTheFlags)
{
    const RefCountPtr<CAsset> asset = Asset(m_temp.Write("a.jpg"));
    EXPECT_TRUE(asset->SetDevelopSettings(u"", m_entries.GetAt(0), &m_manager.caches, false));
    EXPECT_TRUE(m_files.calls.empty());
    EXPECT_EQ(Row(asset).developSettingsUsed, 0);
    EXPECT_EQ(Row(asset).developed, TriState::kNo);
}

TEST_F(AssetDevelopmentTest, SettingsOfWritablePicturesGoToTheirOriginalsSidecar)
{
    const RefCountPtr<CAsset> asset = Asset(m_temp.Write("a.jpg"));
    EXPECT_TRUE(asset->SetDevelopSettings(u"<parameters/>", m_entries.GetAt(0), &m_manager.caches, false));
    EXPECT_EQ(m_files.calls, (std::vector<std::string>{"own 25", "own 27"})) << "the settings, then not edited";
    EXPECT_EQ(m_files.lastOwnPath, PathText(m_temp.Path() / "[Originals]" / "a.jpg.xmp"));
    EXPECT_EQ(Row(asset).developed, TriState::kYes);
    EXPECT_EQ(Row(asset).edited, TriState::kNo);
    EXPECT_EQ(m_manager.caches.thumbnailsRemoved, 1);
}

TEST_F(AssetDevelopmentTest, AFailedWriteOfRawSettingsKeepsThePreviousOnes)
{
    const RefCountPtr<CAsset> asset = Asset(m_temp.Write("a.nef"));
    CDBAssetRec* row = asset->LockRecord();
    row->developSettings = u"<parameters>old</parameters>";
    row->MarkValid(AssetField::DevelopSettings, false);
    asset->UnlockRecord();

    m_files.failing = "own";
    EXPECT_FALSE(asset->SetDevelopSettings(u"<parameters>new</parameters>", m_entries.GetAt(0),
                                           &m_manager.caches, true));
    EXPECT_EQ(Row(asset).developSettings, u"<parameters>old</parameters>");
    EXPECT_TRUE(Row(asset).IsValid(AssetField::DevelopSettings));
    EXPECT_EQ(Row(asset).changedMask & AssetField::Bit(AssetField::DevelopSettings), 0u);
    EXPECT_EQ(m_manager.caches.thumbnailsRemoved, 0);
    EXPECT_EQ(m_manager.caches.previewsMade, 0);

    m_files.failing.clear();
    EXPECT_TRUE(asset->SetDevelopSettings(u"<parameters>new</parameters>", m_entries.GetAt(0),
                                          &m_manager.caches, true));
    EXPECT_EQ(m_files.calls.back(), "own 25 30");
    CString settings;
    asset->GetDevelopSettings(&settings, 3);
    EXPECT_EQ(settings, u"<parameters>new</parameters>");
    EXPECT_EQ(Row(asset).developSettingsUsed, TriState::kNo) << "a refresh starts the settings unused";
    EXPECT_EQ(m_manager.caches.profilesRemoved, (std::vector<CString>{PathText(m_temp.Path() / "a.nef")}));
    EXPECT_EQ(m_manager.caches.previewsMade, 1);
    EXPECT_EQ(m_manager.caches.thumbnailsRemoved, 1);
}

TEST_F(AssetDevelopmentTest, CroppingSettingsGetTheDevelopedSize)
{
    HalvingProcessor processor;
    SetDevelopProcessor(&processor);
    const fs::path raw = m_temp.Write("a.nef");
    FakePlugInFormats::Picture picture;
    picture.formatId = 20;
    picture.width = 400;
    picture.height = 300;
    m_plugIns.AddPicture(PathText(raw), picture);
    const RefCountPtr<CAsset> asset = Asset(raw);

    const CString cropped = asset->NormalizeDevelopSettings(u"<parameters>crop\n</parameters>");
    EXPECT_GE(cropped.Find(u"<int id=\"CroppedRotatedWidth\">200</int>"), 0) << CStringA(cropped).GetString();
    EXPECT_GE(cropped.Find(u"<int id=\"CroppedRotatedHeight\">150</int>"), 0);
    EXPECT_EQ(asset->NormalizeDevelopSettings(u"<parameters>\n</parameters>"), u"<parameters>\n</parameters>");
    EXPECT_EQ(asset->NormalizeDevelopSettings(u""), u"");
    SetDevelopProcessor(nullptr);
}

TEST_F(AssetDevelopmentTest, AnEditedPictureIsKnownByItsOriginal)
{
    const fs::path picture = m_temp.Write("a.jpg");
    const RefCountPtr<CAsset> asset = Asset(picture);
    bool edited = true;
    EXPECT_TRUE(asset->IsImageEdited(&edited, 5));
    EXPECT_FALSE(edited) << "no original";

    const fs::path original = m_temp.Write("[Originals]/a.jpg");
    m_manager.SetEntryForPath(PathText(original), cataloguetest::MakeEntry(PathText(original), {}, &m_manager));
    EXPECT_TRUE(asset->IsImageEdited(&edited, 5));
    EXPECT_TRUE(edited) << "an original without its sidecar was kept for an edit";

    const fs::path sidecar = m_temp.Write("[Originals]/a.jpg.xmp");
    m_manager.SetEntryForPath(PathText(sidecar), cataloguetest::MakeEntry(PathText(sidecar), {}, &m_manager));
    m_files.inSidecars[{sidecar.u16string(), 27}] = LONGLONG{0};
    EXPECT_TRUE(asset->IsImageEdited(&edited, 5));
    EXPECT_FALSE(edited) << "the original's sidecar says developed, not edited";
    m_files.inSidecars[{sidecar.u16string(), 27}] = LONGLONG{1};
    EXPECT_TRUE(asset->IsImageEdited(&edited, 5));
    EXPECT_TRUE(edited);

    m_files.inSidecars[{sidecar.u16string(), 25}] = CString(u"<parameters/>");
    bool developed = false;
    EXPECT_TRUE(asset->IsDeveloped(&developed, 0, true));
    EXPECT_TRUE(developed);
}

} // namespace
