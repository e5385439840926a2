#include "catalogue/assets/Asset.h"
#include "catalogue/data/MetadataValue.h"
#include "catalogue/entries/DirRefTable.h"
#include "catalogue/entries/ImportController.h"
#include "catalogue/entries/ImportEntry.h"
#include "core/format/ResourceStrings.h"
#include "platform/text/Utf.h"
#include "plugins/host/tests/FakePlugInFormats.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A device object as a device source would describe it.
struct DeviceObject {
    CString path;
    bool folder = false;
    std::optional<LONG> width{};
    std::optional<LONG> height{};
    std::optional<double> size{};
    std::optional<FILETIME> created{};
};

class TestDeviceEntry final : public IImportEntry {
public:
    explicit TestDeviceEntry(DeviceObject object) : IImportEntry(nullptr), m_object(std::move(object)) {}

    BOOL IsFolder(int, int, int) override { return m_object.folder; }
    void GetPath(CString* path, int) override { *path = m_object.path; }
    void GetFileName(CString* name, int) override { *name = m_object.path; }
    bool GetWidth(LONG* width, int) override { return Give(m_object.width, width); }
    bool GetHeight(LONG* height, int) override { return Give(m_object.height, height); }
    BOOL GetFileSize(double* size, int) override { return Give(m_object.size, size); }
    bool GetCreatedTime(FILETIME* time, int) override { return Give(m_object.created, time); }

private:
    template <class T>
    static bool Give(const std::optional<T>& known, T* out)
    {
        if (known)
            *out = *known;
        return known.has_value();
    }

    DeviceObject m_object;
};

IImportEntry* AsImport(const DirEntryRefCountPtr& entry)
{
    return static_cast<IImportEntry*>(entry.GetPtr());
}

DirEntryRefCountPtr Device(DeviceObject object)
{
    return DirEntryRefCountPtr(new TestDeviceEntry(std::move(object)));
}

CString Text(BOOL (CDirEntry::*op)(int, MetadataValue*, int, int), const DirEntryRefCountPtr& entry, int field)
{
    MetadataValue value;
    if (!((*entry).*op)(field, &value, 0, 1))
        return u"(none)";
    CString text;
    value.GetDisplayString(text);
    return text;
}

TEST(ImportEntryTest, TextsComeFromWhatTheDeviceTold)
{
    const DirEntryRefCountPtr photo =
        Device({.path = u"IMG_0001.JPG", .width = 4000, .height = 3000, .size = 1536.0});
    CString text;
    ASSERT_TRUE(photo->GetSizeText(&text, 0));
    EXPECT_EQ(text, u"4000 x 3000");
    ASSERT_TRUE(photo->GetFileSizeText(&text, 0));
    EXPECT_EQ(text, u"1" + CString(LanguageModuleStrings().LoadString(17117).value_or(std::u16string())));
    EXPECT_EQ(Text(&CDirEntry::GetMetadataValue, photo, 49), u"4000 x 3000");
    EXPECT_EQ(Text(&CDirEntry::GetMetadataValue, photo, 22), u"(none)") << "no catalogue values";
    EXPECT_EQ(Text(&CDirEntry::GetMetadataValue, photo, 10), u"(none)") << "no creation date given";

    AsImport(photo)->SetSourceName(u"Camera A");
    EXPECT_EQ(Text(&CDirEntry::GetMetadataValue, photo, 6), u"Camera A");

    const DirEntryRefCountPtr bare = Device({.path = u"IMG_0002.JPG", .width = 10});
    EXPECT_FALSE(bare->GetSizeText(&text, 0)) << "the height is missing";
    EXPECT_FALSE(bare->GetFileSizeText(&text, 0));
}

TEST(ImportEntryTest, EveryDateIsTheCreationDate)
{
    const FILETIME created{0x1234, 0x01D00000};
    const DirEntryRefCountPtr photo = Device({.path = u"a.jpg", .created = created});
    using DateOp = bool (CDirEntry::*)(FILETIME*, int);
    for (DateOp op : {&CDirEntry::GetModifiedTime, &CDirEntry::GetAccessedTime, &CDirEntry::GetCatalogDate,
                      &CDirEntry::GetExifDate}) {
        FILETIME time{};
        EXPECT_TRUE(((*photo).*op)(&time, 0));
        EXPECT_EQ(time.dwLowDateTime, created.dwLowDateTime);
        EXPECT_EQ(time.dwHighDateTime, created.dwHighDateTime);
    }
    FILETIME scan{1, 1};
    EXPECT_FALSE(photo->GetLastScanTime(&scan));
    EXPECT_EQ(scan.dwLowDateTime, 0u);
    EXPECT_EQ(photo->GetTag(), 1);
    EXPECT_EQ(photo->GetAssetUniqueID(), -1);
    EXPECT_EQ(photo->GetAssetID(2), 0);
    EXPECT_FALSE(photo->IsFileLike(1, 1));
    EXPECT_FALSE(photo->IsNavigable());
}

TEST(ImportEntryTest, RawOnlyByTheDecoderFlagAndNeverForTiffOrNoExtension)
{
    plugintest::FakePlugInFormats plugIns;
    plugIns.AddDecoder(u"nef", 40, PlugInFormat::kRawCamera);
    plugIns.AddDecoder(u"tif", 41, PlugInFormat::kRawCamera);
    plugIns.AddDecoder(u"jpg", 42, 0);
    const struct {
        const char16_t* name;
        bool raw;
    } cases[] = {{u"IMG_0001.NEF", true}, {u"IMG_0001.TIF", false}, {u"IMG_0001.tiff", false},
                 {u"IMG_0001", false},    {u"IMG_0001.JPG", false}, {u"IMG_0001.xyz", false}};
    for (const auto& c : cases)
        EXPECT_EQ(Device({.path = c.name})->IsRawFormat(), c.raw) << text::ToUtf8(c.name);
}

TEST(ImportEntryTest, AFormatWithoutColourTintsHalfwayToTheWindow)
{
    plugintest::FakePlugInFormats plugIns;
    CAsset::SetWindowColor(0xFFFFFF);
    int colour = 0;
    ASSERT_TRUE(Device({.path = u"IMG_0001.JPG"})->GetFormatColor(&colour));
    EXPECT_EQ(colour, 0x7FFFFF);
    EXPECT_FALSE(Device({.path = u""})->GetFormatColor(&colour));
}

TEST(ImportEntryTest, FoldersHaveFileTypeOneAndResettingKeepsOnlyTheSourceName)
{
    const DirEntryRefCountPtr storage = Device({.path = u"DCIM", .folder = true});
    EXPECT_EQ(storage->GetFileTypeID(), 1);
    const DirEntryRefCountPtr photo = Device({.path = u"DCIM/a.jpg"});
    photo->SetParent(storage);
    IImportEntry* folder = AsImport(storage);
    folder->AddChild(photo);
    folder->SetParent(Device({.path = u"Camera", .folder = true}));
    folder->SetDisplayPath(u"Camera/DCIM");
    folder->SetItemID(u"o1");
    folder->SetCookie(9);
    folder->SetSourceName(u"Camera A");

    folder->ResetImportState();
    EXPECT_TRUE(folder->GetChildren().empty());
    EXPECT_TRUE(storage->GetParent(0).IsNull());
    CString text;
    folder->GetDisplayPath(&text);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_TRUE(folder->GetItemID().IsEmpty());
    EXPECT_TRUE(folder->GetThumbnail().IsNull());
    EXPECT_EQ(folder->GetCookie(), static_cast<DWORD>(-1));
    EXPECT_EQ(folder->GetSourceName(), u"Camera A");
    EXPECT_FALSE(photo->GetParent(0).IsNull()) << "the child keeps its own parent";
}

class TestController final : public IImportController {
public:
    TestController() : IImportController(nullptr) {}
    int TransferItem(DirEntryRefCountPtr, const CString&) override { return 0; }
    void CollectItems(DirEntryRefCountPtr, CDirRefTable&) override {}
    void EnumerateDevices(const volatile int*) override { SetDevices(connected); }
    int DeleteItem(DirEntryRefCountPtr) override { return 0; }

    std::vector<DirEntryRefCountPtr> connected;
};

DirEntryRefCountPtr DeviceWithId(const CString& id)
{
    DirEntryRefCountPtr device = Device({.path = id, .folder = true});
    AsImport(device)->SetItemID(id);
    return device;
}

TEST(ImportControllerTest, DevicesAreFoundByTheirExactIdentifierFirstInOrder)
{
    TestController controller;
    const DirEntryRefCountPtr first = DeviceWithId(u"usb#Cam");
    const DirEntryRefCountPtr second = DeviceWithId(u"usb#Cam");
    controller.connected = {DirEntryRefCountPtr(), DeviceWithId(u"usb#Phone"), first, second};
    int cancel = 0;
    controller.EnumerateDevices(&cancel);

    EXPECT_TRUE(controller.FindDevice(u"usb#Cam") == first);
    EXPECT_TRUE(controller.FindDevice(u"USB#CAM").IsNull()) << "letter case counts";
    EXPECT_TRUE(controller.FindDevice(u"usb#Scanner").IsNull());
    EXPECT_EQ(controller.GetDevices().size(), 4u);

    controller.connected.clear();
    controller.ClearDevices();
    EXPECT_TRUE(controller.GetDevices().empty());
    EXPECT_EQ(AsImport(first)->GetItemID(), u"usb#Cam") << "other holders keep their entries";
}

} // namespace
