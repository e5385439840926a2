#pragma once
// A data manager with a real folder-root registry over a temporary tree,
// a catalogue held in memory and a plug-in host that knows ".jpg" pictures.
// The user's folders are the tree's own: HOME and the XDG user folders
// point into it.

#include "catalogue/assets/Asset.h"
#include "catalogue/data/DataManager.h"
#include "catalogue/data/tests/FakeCatalogue.h"
#include "catalogue/entries/DirEntry.h"
#include "catalogue/folders/FolderRootRegistry.h"
#include "core/shell/ItemIdList.h"
#include "plugins/host/tests/FakePlugInFormats.h"
#include "platform/text/Utf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace folderstest {

class RegistryDataManager final : public CDataManager {
public:
    ~RegistryDataManager() override { DestroyFolderRootRegistry(); }

    CCatalogAccess* GetCatalogAccess() override { return &catalog; }
    LONGLONG GetFolderRootID(const CString&, const CString&, const BYTE*, int, bool create, bool* trusted) override
    {
        ++rootIdRequests;
        *trusted = true;
        return rootId != 0 || create ? rootId : 0;
    }

    cataloguetest::FakeCatalogAccess catalog;
    LONGLONG rootId = 7;
    std::atomic<int> rootIdRequests{0};
};

class FolderRootsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_root = std::filesystem::path(::testing::TempDir()) /
                 ("folders-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "home" / ".config");
        SaveEnvironment("HOME", (m_root / "home").string());
        SaveEnvironment("XDG_CONFIG_HOME", (m_root / "home" / ".config").string());
        std::ofstream(m_root / "home" / ".config" / "user-dirs.dirs")
            << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n";
        for (const char* folder : {"home/Bilder", "home/Docs", "home/Desktop"})
            std::filesystem::create_directories(m_root / folder);
        plugIns.AddDecoder(u"jpg", 2, 0);
    }
    void TearDown() override
    {
        manager.DestroyFolderRootRegistry();
        for (const auto& [name, value] : m_saved) {
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

    CFolderRootRegistry& Registry()
    {
        manager.CreateFolderRootRegistry();
        return *manager.GetFolderRootRegistry();
    }
    std::filesystem::path Path(const std::string& relative) const { return m_root / relative; }
    CString WidePath(const std::string& relative) const { return CString(text::ToUtf16(Path(relative).string())); }
    void MakeFile(const std::string& relative) const
    {
        std::filesystem::create_directories(Path(relative).parent_path());
        std::ofstream(Path(relative)) << "x";
    }
    // The registry's folder object of an entry.
    RefCountPtr<CVirtualFolder> FolderObjectOf(const DirEntryRefCountPtr& entry)
    {
        FolderObjectRequest request;
        request.rootPath = entry->GetAsset()->GetRootPath();
        request.relativePath = entry->GetAsset()->GetRelativePath();
        request.parent = entry->GetParent();
        PidlPtr pidl;
        entry->CopyPidl(&pidl);
        request.pidl = pidl.get();
        return manager.CreateFolderObject(request);
    }
    static CString PathOf(const DirEntryRefCountPtr& entry)
    {
        CString path;
        entry->GetPath(&path);
        return path;
    }

    plugintest::FakePlugInFormats plugIns;
    RegistryDataManager manager;

private:
    void SaveEnvironment(const char* name, const std::string& value)
    {
        const char* old = std::getenv(name);
        m_saved.emplace_back(name, old != nullptr ? old : "");
        setenv(name, value.c_str(), 1);
    }

    std::filesystem::path m_root;
    std::vector<std::pair<std::string, std::string>> m_saved;
};

} // namespace folderstest
