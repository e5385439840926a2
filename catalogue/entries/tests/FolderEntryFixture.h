#pragma once
// Entries of real files in a temporary folder whose entry is a file folder
// with an item id list; the folder object is a fake the test sets.

#include "catalogue/assets/Asset.h"
#include "catalogue/data/tests/FakeCatalogue.h"
#include "catalogue/entries/tests/FakeDirEntry.h"
#include "catalogue/folders/tests/FakeVirtualFolder.h"
#include "core/shell/ShellFolder.h"
#include "core/shell/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace cataloguetest {

class FolderEntryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_manager.makeFolder = [this](const FolderObjectRequest&) { return m_folderObject; };
        const PidlPtr pidl = PathToPidl(m_temp.Path());
        RefCountPtr<CAsset> asset(new CAsset(PathText(m_temp.Path()), {}, {}, &m_manager, true, false));
        m_folder = DirEntryRefCountPtr(new FakeDirEntry(asset, {}, &m_manager, 0, 0, pidl.get()));
    }

    DirEntryRefCountPtr FileEntry(const std::filesystem::path& path)
    {
        return MakeEntry(PathText(path), m_folder, &m_manager);
    }

    TempFolder m_temp;
    FakeDataManager m_manager;
    FakeVirtualFolder* m_folderFake = new FakeVirtualFolder(FolderKind::FileFolder);
    RefCountPtr<CVirtualFolder> m_folderObject{m_folderFake};
    DirEntryRefCountPtr m_folder;
};

} // namespace cataloguetest
