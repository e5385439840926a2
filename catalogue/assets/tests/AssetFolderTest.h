#pragma once
// A fixture for tests of assets of real files: a temporary folder whose
// entry is a catalogued file folder (catalogue folder 40) with a folder
// object, a data manager with an in-memory catalogue, and a plug-in host
// that decodes JPEG files (format 10).

#include "catalogue/assets/Asset.h"
#include "catalogue/data/tests/FakeCatalogue.h"
#include "catalogue/entries/DirRefTable.h"
#include "catalogue/entries/tests/FakeDirEntry.h"
#include "catalogue/folders/tests/FakeVirtualFolder.h"
#include "core/shell/tests/TempFolder.h"
#include "plugins/host/tests/FakePlugInFormats.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace cataloguetest {

// The metadata kinds as the plug-in contract names them.
inline constexpr GUID kCommentKind{0x1FA6DDAE, 0x02FF, 0x4E86, {0x9D, 0xAA, 0x64, 0xB7, 0xE4, 0x25, 0x33, 0x39}};
inline constexpr GUID kExifKind{0x51493775, 0xA5B1, 0x4CA7, {0xBB, 0x31, 0x7C, 0x46, 0x85, 0x6D, 0x35, 0xB9}};
inline constexpr GUID kIptcKind{0x0FE63733, 0x3850, 0x4A82, {0x82, 0x59, 0x3D, 0x71, 0x76, 0xD8, 0x5D, 0xEA}};
inline constexpr GUID kOwnKind{0xA9FA7EA2, 0xC613, 0x42F3, {0x88, 0x45, 0xD1, 0x5B, 0x96, 0x45, 0x40, 0x15}};
inline constexpr GUID kProfileKind{0x5374B17D, 0xFDBE, 0x4355, {0x82, 0xCB, 0xBA, 0x0D, 0x9A, 0x85, 0xEC, 0x4F}};
inline constexpr GUID kAudioKind{0x71E96A15, 0x9A0D, 0x400A, {0x90, 0xDA, 0x32, 0x35, 0x1F, 0xC2, 0x0C, 0x82}};
inline constexpr GUID kMediaKind{0x304286F5, 0xB866, 0x43C8, {0xA3, 0x5C, 0x4C, 0x13, 0x09, 0xC8, 0xE0, 0xFD}};

class AssetFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_plugIns.AddDecoder(u"jpg", 10, 0);
        m_manager.makeFolder = [this](const FolderObjectRequest&) { return m_folderObject; };
        m_folderFake->folderId = 40;
        m_folder = MakeEntry(PathText(m_temp.Path()), {}, &m_manager, true);
    }

    // The asset of a new entry for path in the folder.
    RefCountPtr<CAsset> Asset(const std::filesystem::path& path)
    {
        DirEntryRefCountPtr entry = MakeEntry(PathText(path), m_folder, &m_manager);
        m_entries.Append(entry);
        return entry->GetAsset();
    }

    TempFolder m_temp;
    plugintest::FakePlugInFormats m_plugIns;
    FakeDataManager m_manager;
    FakeVirtualFolder* m_folderFake = new FakeVirtualFolder;
    RefCountPtr<CVirtualFolder> m_folderObject{m_folderFake};
    DirEntryRefCountPtr m_folder;
    CDirRefTable m_entries;
};

// As above, with JPEG files writable and NEF files raw (format 20).
class WritableAndRawFolderTest : public AssetFolderTest {
protected:
    void SetUp() override
    {
        AssetFolderTest::SetUp();
        m_plugIns.AddEncoder(u"jpg");
        m_plugIns.AddDecoder(u"nef", 20, PlugInFormat::kRawCamera);
    }
};

} // namespace cataloguetest
