// The rules of single groups beyond their value tables: numbered record
// lists, encoded blocks, scaled and fractional values, forwarding groups.

#include "app/options/COptions.h"
#include "app/options/OptionCodec.h"
#include "app/options/ScreenScaling.h"
#include "app/options/tests/OptionsTestKey.h"
#include "core/shell/ItemIdList.h"

#include <clocale>

using namespace optionstest;

namespace {

template <class Group>
std::unique_ptr<Group> Loaded(std::u16string keyPath = kKeyPath)
{
    auto group = std::make_unique<Group>(std::move(keyPath));
    group->Load();
    return group;
}

OptionBytes PidlBytes(const char* path)
{
    const PidlPtr list = PidlFromPath(path);
    return OptionBytes(list.get(), list.get() + PidlSize(list.get()));
}

class OptionGroupRules : public OptionsTest {
protected:
    void TearDown() override { screenscale::SetDotsPerInch(96, 96); }
};

TEST_F(OptionGroupRules, ColumnWidthsAreStoredIn96DpiUnitsAndMissingValuesTakeTheirDefaults)
{
    screenscale::SetDotsPerInch(144, 144);
    StoreDword(u"ColCount", 3, u"Columns");
    StoreDword(u"Column00Tag", 4, u"Columns");
    StoreDword(u"Column00Width", 100, u"Columns");
    StoreDword(u"Column01Width", 20, u"TPColumns");
    const std::unique_ptr<CFileListOptions> list = Loaded<CFileListOptions>();
    const std::vector<OptionRecord> expected = {{4, -1, 150, 0, 0}, {-1, -1, 0, 0, 30}, {-1, -1, 0, 0, 0}};
    EXPECT_EQ(list->Columns(), expected);
    EXPECT_EQ(list->GetSortColumnIndex(4), 0);
    EXPECT_EQ(list->GetSortColumnIndex(9), -1);

    list->SetColumns({{9, 1, 300, 1, 150}});
    ASSERT_TRUE(list->Save());
    EXPECT_EQ(Stored(u"Column00Width", u"Columns")->data, EncodeOption(u"", 200).data);
    EXPECT_EQ(Stored(u"Column00Width", u"TPColumns")->data, EncodeOption(u"", 100).data);
    EXPECT_EQ(Stored(u"ColCount", u"Columns")->data, EncodeOption(u"", 1).data);
    EXPECT_EQ(Loaded<CFileListOptions>()->Columns(), list->Columns());

    list->SetColumnFields({{4, 1}, {9, 1}});
    EXPECT_EQ(list->Columns(), (std::vector<OptionRecord>{{4, 1, 150, 0, 150}, {9, 1, 150, 1, 150}}));
}

TEST_F(OptionGroupRules, CountsOutsideTheirBoundsBringBackTheDefaultRecords)
{
    struct Case {
        const char16_t* count;
        DWORD stored;
        std::size_t records;
    };
    const Case cases[] = {
        {u"OflColumnCount", 0x7FFFFFFF, 4}, // a damaged count
        {u"OflColumnCount", 2, 2},
        {u"PropertyPaneInfoCount", 0, 30}, // no rows: the default rows
        {u"PropertyPaneInfoCount", 2, 2},
    };
    for (const Case& c : cases) {
        StoreDword(c.count, c.stored);
        if (c.count[0] == u'O') {
            COnlineFileListOptions online(kKeyPath,
                                          RefCountPtr<CFileListOptions>(Loaded<CFileListOptions>().release()));
            online.Load();
            EXPECT_EQ(online.Columns().size(), c.records) << c.stored;
        } else {
            EXPECT_EQ(Loaded<CGenericOptions>()->PropertyRows().size(), c.records) << c.stored;
        }
    }
    const std::unique_ptr<CGenericOptions> generic = Loaded<CGenericOptions>();
    EXPECT_EQ(generic->PropertyRows()[0], (OptionRecord{0, 0, 0, OptionText(), 0})) << "a row with nothing stored";
}

TEST_F(OptionGroupRules, ScannedFoldersEndAtTheFirstMissingOneAndSkipDamagedLists)
{
    const OptionBytes damaged = {9, 0, 1};
    Store(EncodeOption(u"scanner-pidl-0", PidlBytes("/photos/a")));
    Store(EncodeOption(u"scanner-pidl-1", damaged));
    Store(EncodeOption(u"scanner-pidl-2", PidlBytes("/photos/c")));
    StoreDword(u"scanner-rescan-2", 1);
    Store(EncodeOption(u"scanner-pidl-4", PidlBytes("/photos/e")));
    const std::unique_ptr<CScannerOptions> scanner = Loaded<CScannerOptions>();
    const std::vector<OptionRecord> expected = {{PidlBytes("/photos/a"), 1, 0}, {PidlBytes("/photos/c"), 1, 1}};
    EXPECT_EQ(scanner->Folders(), expected);

    scanner->SetFolders({expected[1]});
    ASSERT_TRUE(scanner->Save());
    EXPECT_FALSE(Stored(u"scanner-pidl-1")) << "the list ends after the one folder";
    EXPECT_EQ(Loaded<CScannerOptions>()->Folders(), scanner->Folders());
}

TEST_F(OptionGroupRules, BrowserBlocksAreTakenWholeOrNotAtAll)
{
    struct Case {
        const char16_t* name;
        OptionBytes stored;
        bool taken;
    };
    const Case cases[] = {
        {u"PreviewPhotoInfo", {2, 0, 0, 0, 7, 0, 0, 0, 9, 0, 0, 0}, true},
        {u"PreviewPhotoInfo", {3, 0, 0, 0, 7, 0, 0, 0}, false}, // fewer tags than counted
        {u"PreviewPhotoInfo", {}, false},
        {u"DefaultFolderPIDL", PidlBytes("/photos"), true},
        {u"DefaultFolderPIDL", {40, 0, 1, 2}, false}, // an item longer than the block
        {u"DefaultFolderPIDL", {0}, true},            // no start folder
    };
    for (const Case& c : cases) {
        Store(EncodeOption(c.name, c.stored));
        const std::unique_ptr<CBrowserOptions> browser = Loaded<CBrowserOptions>();
        const std::size_t field =
            c.name[0] == u'P' ? CBrowserOptions::PreviewPhotoInfo : CBrowserOptions::DefaultFolderPIDL;
        EXPECT_EQ(browser->Bytes(field) == c.stored, c.taken) << c.stored.size();
    }
    const std::unique_ptr<CBrowserOptions> browser = Loaded<CBrowserOptions>();
    EXPECT_EQ(browser->GetPreviewTags(), (std::vector<std::int32_t>{83})) << "the last stored list was refused";
    browser->SetStartFolder("/photos/2024");
    browser->SetOutputFormat(CBrowserOptions::OutputCustomDateFormat, u"");
    ASSERT_TRUE(browser->Save());
    EXPECT_EQ(Stored(u"OutputCustomDateFormat")->data, EncodeOption(u"", OptionText(u"none")).data);
    const std::unique_ptr<CBrowserOptions> fresh = Loaded<CBrowserOptions>();
    EXPECT_EQ(fresh->GetStartFolder(), "/photos/2024");

    Store(EncodeOption(u"DefaultFolderPIDL", OptionBytes{0}));
    const std::unique_ptr<CBrowserOptions> none = Loaded<CBrowserOptions>();
    const std::filesystem::path pictures = none->GetStartFolder();
    EXPECT_FALSE(pictures.empty());
    ASSERT_TRUE(none->Save());
    EXPECT_EQ(Loaded<CBrowserOptions>()->GetStartFolder(), pictures) << "the Pictures folder is kept from then on";
    EXPECT_EQ(fresh->GetOutputFormat(CBrowserOptions::OutputCustomDateFormat), u"");
    EXPECT_EQ(fresh->GetOutputFormat(CBrowserOptions::OutputCustomTimeFormat), u"HH:mm:ss");
}

TEST_F(OptionGroupRules, FractionsAndRealNumbersKeepTheirStoredForms)
{
    StoreDword(u"ViewerPanLockPositionX", 2500);
    StoreDword(u"ThumbAspect", 1250);
    const std::unique_ptr<CViewerOptions> viewer = Loaded<CViewerOptions>();
    EXPECT_EQ(viewer->PanLockPosition(CViewerOptions::ViewerPanLockPositionX), 0.25);
    viewer->SetPanLockPosition(CViewerOptions::ViewerPanLockPositionY, 0.33339);
    EXPECT_EQ(viewer->Int(CViewerOptions::ViewerPanLockPositionY), 3333);

    const std::unique_ptr<CThumbnailOptions> thumbnails = Loaded<CThumbnailOptions>();
    EXPECT_EQ(thumbnails->Aspect(), 1.25f);
    struct Cell {
        bool small;
        int base;
        float aspect;
        int width;
        int height;
    };
    const Cell cells[] = {{false, 200, 1.25f, 150, 200}, {false, 200, 0.75f, 200, 150}, {true, 500, 1.0f, 80, 80}};
    for (const Cell& cell : cells) {
        const CThumbnailOptions::CellSize size = ComputeThumbnailCellSize(cell.small, cell.base, cell.aspect);
        EXPECT_EQ(size.width, cell.width);
        EXPECT_EQ(size.height, cell.height);
    }

    // Stored numbers never follow the user's locale.
    const std::string oldLocale = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    const std::unique_ptr<CDisplayOptions> display = Loaded<CDisplayOptions>();
    display->SetValue(CDisplayOptions::GammaVal, 2.2);
    ASSERT_TRUE(display->Save());
    std::setlocale(LC_NUMERIC, oldLocale.c_str());
    EXPECT_EQ(Stored(u"GammaVal")->data, EncodeOption(u"", OptionText(u"2.200000")).data);
    Store(EncodeOption(u"GammaVal", OptionText(u"2,2")));
    EXPECT_EQ(Loaded<CDisplayOptions>()->Real(CDisplayOptions::GammaVal), 1.0);
}

TEST_F(OptionGroupRules, OnlineGroupsAnswerFromTheMainGroupsOfTheirContainer)
{
    COptions options(kKeyPath);
    const RefCountPtr<COnlineFileListOptions> online = options.GetOnlineFileListOptions();
    {
        RefCountPtrLock<CFileListOptions> main(options.GetFileListOptions());
        main->SetValue(CFileListOptions::ShowGrid, 1);
    }
    RefCountPtrLock<COnlineFileListOptions> lock(online);
    EXPECT_TRUE(lock->IsShowGrid());

    {
        RefCountPtrLock<CThumbnailOptions> thumbnails(options.GetThumbnailOptions());
        thumbnails->SetAspect(1.25f);
    }
    RefCountPtrLock<COnlineThumbnailOptions> thumbs(options.GetOnlineThumbnailOptions());
    const CThumbnailOptions::CellSize cell = thumbs->GetCellSize();
    EXPECT_EQ(cell.width, 75);
    EXPECT_EQ(cell.height, 100);
}

TEST_F(OptionGroupRules, ClosingTheContainerSavesAllButTheGroupsSavedOnRequest)
{
    {
        COptions options(kKeyPath);
        RefCountPtrLock<CViewerOptions>(options.GetViewerOptions())->SetValue(CViewerOptions::ViewerZoomMode, 1);
        RefCountPtrLock<CAcquireOptions>(options.GetAcquireOptions())->SetValue(CAcquireOptions::AcquireDeleteFiles, 1);
    }
    EXPECT_FALSE(Stored(u"ViewerZoomMode"));
    EXPECT_TRUE(Stored(u"AcquireDeleteFiles"));
    {
        COptions options(kKeyPath);
        RefCountPtrLock<CViewerOptions>(options.GetViewerOptions())->SetValue(CViewerOptions::ViewerZoomMode, 1);
        EXPECT_TRUE(options.SaveAll());
    }
    EXPECT_TRUE(Stored(u"ViewerZoomMode"));
    {
        COptions other(u"Software\\Elsewhere");
        RefCountPtrLock<CBurnBasketOptions> basket(other.GetBurnBasketOptions());
        EXPECT_EQ(basket->GetKeyPath(), u"Software\\Elsewhere\\BurnBasket");
        RefCountPtrLock<CFileListOptions>(basket->GetFileListOptions())->SetValue(CFileListOptions::ShowGrid, 1);
    }
    COptions again(u"Software\\Elsewhere");
    RefCountPtrLock<CBurnBasketOptions> basket(again.GetBurnBasketOptions());
    EXPECT_EQ(RefCountPtrLock<CFileListOptions>(basket->GetFileListOptions())->Int(CFileListOptions::ShowGrid), 1)
        << "the basket's own file list is saved with the basket";
}

TEST_F(OptionGroupRules, RenameTemplatesKeepTheProgramsOwnAndNumberTheirSubKeysAfresh)
{
    using Templates = CAcquireOptions::RenameTemplates;
    EXPECT_EQ(CAcquireOptions::ParseBuiltInTemplates(u"One;p1;;Two;p2;Three").size(), 2u)
        << "an empty piece adds nothing, a name without a pattern is ignored";

    const std::u16string builtIn = u"Date;{date};Counter;{n}";
    auto write = [](const std::u16string& number, int version, const char16_t* name, const char16_t* pattern) {
        const std::u16string key = u"ImpRenameTemplates\\" + number;
        StoreDword(u"Version", DWORD(version), key);
        Store(EncodeOption(u"Name", OptionText(name)), key);
        Store(EncodeOption(u"Template", OptionText(pattern)), key);
    };
    write(u"0", 1, u"Date", u"{mine}");
    write(u"1", 1, u"Mine", u"{old}");
    write(u"2", 2, u"Later", u"{later}");
    write(u"3", 1, u"Mine", u"{new}");
    auto acquire = std::make_unique<CAcquireOptions>(kKeyPath, builtIn);
    acquire->Load();
    const Templates expected = {{u"", {2, u"", u"", 1}},
                                {u"Counter", {1, u"Counter", u"{n}", 1}},
                                {u"Date", {1, u"Date", u"{date}", 1}},
                                {u"Mine", {1, u"Mine", u"{new}", 1}}};
    EXPECT_EQ(acquire->GetRenameTemplates(), expected);

    acquire->SetRenameTemplates({expected.begin(), std::next(expected.begin(), 3)});
    ASSERT_TRUE(acquire->Save());
    const OptionKey list(OptionKey(kKeyPath), u"ImpRenameTemplates");
    EXPECT_EQ(list.SubKeyNames(), (std::vector<std::u16string>{u"0", u"1", u"2"}));
    auto fresh = std::make_unique<CAcquireOptions>(kKeyPath);
    fresh->Load();
    EXPECT_EQ(fresh->GetRenameTemplates(), acquire->GetRenameTemplates());
}

TEST_F(OptionGroupRules, OverlaysAndBarsAreAddressedByTheirNumbers)
{
    const std::unique_ptr<CThumbnailOptions> thumbnails = Loaded<CThumbnailOptions>();
    const std::pair<int, CThumbnailOptions::Field> overlays[] = {
        {0, CThumbnailOptions::ShowMetadataOverlay},    {8, CThumbnailOptions::ShowTaggedOverlay},
        {10, CThumbnailOptions::ShowAutoRotateOverlay}, {14, CThumbnailOptions::ShowLabelOverlay},
        {16, CThumbnailOptions::ShowSnapshots},
    };
    for (int overlay = 0; overlay < CThumbnailOptions::kOverlayCount; ++overlay)
        thumbnails->SetOverlay(overlay, 0);
    EXPECT_FALSE(thumbnails->HasAnyOverlay());
    thumbnails->SetOverlay(9, 1);
    EXPECT_TRUE(thumbnails->HasAnyOverlay()) << "the memory-only overlay counts";
    EXPECT_FALSE(thumbnails->HasBottomStripOverlay() || thumbnails->HasStateOverlay());
    for (const auto& [overlay, field] : overlays) {
        thumbnails->SetOverlay(overlay, 7);
        EXPECT_EQ(thumbnails->Int(field), 7) << overlay;
    }
    EXPECT_TRUE(thumbnails->HasBottomStripOverlay());
    EXPECT_TRUE(thumbnails->HasStateOverlay());
    ASSERT_TRUE(thumbnails->Save());
    EXPECT_EQ(Loaded<CThumbnailOptions>()->GetOverlay(9), 0) << "never stored";

    const std::unique_ptr<CViewerOptions> viewer = Loaded<CViewerOptions>();
    viewer->SetBarVisible(0, 0);
    viewer->SetBarVisible(0, 9);
    viewer->SetBarVisible(1, 8);
    EXPECT_EQ(viewer->Int(CViewerOptions::ViewerShowToolbar), 0);
    EXPECT_EQ(viewer->Int(CViewerOptions::ViewerShowInfoPalette), 0);
    EXPECT_EQ(viewer->IsBarVisible(8), 0);
    EXPECT_EQ(viewer->IsBarVisible(7), 1) << "the filmstrip";
}

TEST_F(OptionGroupRules, TheCommonlyUsedBlockDecidesItsOwnSize)
{
    const OptionBytes block(36, 5);
    StoreDword(u"CommonlyUsedSize", 40);
    Store(EncodeOption(u"CommonlyUsedSizeBytes", block));
    const std::unique_ptr<CCategoryTreeOptions> tree = Loaded<CCategoryTreeOptions>();
    EXPECT_EQ(tree->GetCommonlyUsedBytes(), block);
    ASSERT_TRUE(tree->Save());
    EXPECT_EQ(Stored(u"CommonlyUsedSize")->data, EncodeOption(u"", 36).data);

    StoreDword(u"CommonlyUsedSize", 0);
    const std::unique_ptr<CCategoryTreeOptions> none = Loaded<CCategoryTreeOptions>();
    EXPECT_TRUE(none->GetCommonlyUsedBytes().empty());
    ASSERT_TRUE(none->Save());
    EXPECT_EQ(Stored(u"CommonlyUsedSizeBytes")->data, block) << "a block without a size stays as stored";
}

TEST_F(OptionGroupRules, ColourPreviewsNeedColourManagementAndResettingSavesAtOnce)
{
    Store(EncodeOption(u"ColorMgt-InputProfile", OptionText()));
    StoreDword(u"ColorMgt-ProofIntent", 3);
    const std::unique_ptr<CColorMgtOptions> colour = Loaded<CColorMgtOptions>();
    IColorManagementOptions& options = *colour;
    EXPECT_EQ(options.GetInputProfile(), u"") << "a stored empty profile stays empty";
    EXPECT_EQ(options.GetProofIntent(), 3);
    options.SetEnabled(0);
    EXPECT_EQ(options.IsPreviewEnabled(), 0);
    EXPECT_EQ(options.GetEnabledPreview(), 1);
    options.SetDefaults();
    ASSERT_TRUE(Stored(u"ColorMgt-ProofIntent"));
    EXPECT_EQ(Stored(u"ColorMgt-ProofIntent")->data, EncodeOption(u"", 1).data) << "written without a Save";
    EXPECT_EQ(Loaded<CColorMgtOptions>()->IsPreviewEnabled(), 1);
}

} // namespace
