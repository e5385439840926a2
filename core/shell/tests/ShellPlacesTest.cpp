#include "core/shell/ShellPlaces.h"

#include "core/shell/tests/ScopedEnvironment.h"
#include "core/shell/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <QString>

#include <optional>

namespace {

namespace stdfs = std::filesystem;

std::u16string Wide(const stdfs::path& path)
{
    return std::u16string(reinterpret_cast<const char16_t*>(QString::fromStdString(path.string()).utf16()));
}

// A user "anna" whose XDG settings name German folders; the table is filled
// from them and filled anew from the real settings afterwards.
class ShellPlaces : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_home = m_root.Path() / "anna";
        m_root.Write("anna/.config/user-dirs.dirs",
                     "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                     "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"
                     "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"
                     "XDG_VIDEOS_DIR=\"$HOME/Videos\"\n"
                     "XDG_MUSIC_DIR=\"$HOME/Musik\"\n"
                     "XDG_PUBLICSHARE_DIR=\"$HOME/Öffentlich\"\n");
        stdfs::create_directories(m_home / "Öffentlich");
        m_environment.Set("HOME", m_home.c_str());
        m_environment.Set("XDG_CONFIG_HOME", nullptr);
        InitSpecialShellFolders();
    }
    void TearDown() override
    {
        m_environment.Restore();
        InitSpecialShellFolders();
    }

    TempFolder m_root;
    stdfs::path m_home;
    ScopedEnvironment m_environment;
};

TEST_F(ShellPlaces, RowsComeFromTheXdgFolders)
{
    struct Case {
        SpecialPlace place;
        std::u16string name;
        stdfs::path path;
    };
    const Case cases[] = {
        {SpecialPlace::Desktop, u"Schreibtisch", m_home / "Schreibtisch"},
        {SpecialPlace::Documents, u"Dokumente", m_home / "Dokumente"},
        {SpecialPlace::Pictures, u"Bilder", m_home / "Bilder"},
        {SpecialPlace::UserFolder, u"anna", m_home},
        {SpecialPlace::PublicDocuments, u"Öffentlich", m_home / "Öffentlich"},
        {SpecialPlace::Videos, u"Videos", m_home / "Videos"},
        {SpecialPlace::Music, u"Musik", m_home / "Musik"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        std::u16string name;
        std::u16string path;
        PidlPtr pidl;
        ASSERT_TRUE(GetSpecialFolder(c.place, &name, &path, &pidl));
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(path, Wide(c.path));
        const auto listed = PidlToPath(pidl.get());
        ASSERT_TRUE(listed.has_value());
        // The desktop's list is the top of the namespace, whatever its folder.
        EXPECT_EQ(*listed, c.place == SpecialPlace::Desktop ? stdfs::path("/") : c.path);
    }
    for (const SpecialPlace empty : {SpecialPlace::Computer, SpecialPlace::Network, SpecialPlace::PublicDesktop,
                                     SpecialPlace::Libraries, SpecialPlace::Links, SpecialPlace::RecentPlaces}) {
        std::u16string name = u"untouched";
        EXPECT_FALSE(GetSpecialFolder(empty, &name, nullptr, nullptr));
        EXPECT_EQ(name, u"untouched");
    }
}

TEST_F(ShellPlaces, PublicDocumentsOnlyWhenTheFolderExists)
{
    stdfs::remove(m_home / "Öffentlich");
    InitSpecialShellFolders();
    EXPECT_FALSE(GetSpecialFolder(SpecialPlace::PublicDocuments, nullptr, nullptr, nullptr));
}

TEST_F(ShellPlaces, NamesResolveWithoutRegardToCase)
{
    struct Case {
        std::u16string name;
        std::optional<stdfs::path> path;
        stdfs::path listed;
    };
    const Case cases[] = {
        {u"bilder", m_home / "Bilder", m_home / "Bilder"},
        {u"DOKUMENTE", m_home / "Dokumente", m_home / "Dokumente"},
        {u"Schreibtisch", m_home / "Schreibtisch", "/"},
        {u"Anna", m_home, m_home},
        {u"ÖFFENTLICH", m_home / "Öffentlich", m_home / "Öffentlich"},
        {u"Videos", std::nullopt, {}}, // Videos and Music are not found by name
        {u"Musik", std::nullopt, {}},
        {u"RecentPlaces", std::nullopt, {}},
        {u"Recent Places", std::nullopt, {}},
        {u"Links", std::nullopt, {}},
        {u"", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromStdU16String(c.name).toStdString());
        std::u16string path = u"untouched";
        PidlPtr pidl;
        EXPECT_EQ(ResolveSpecialFolderName(c.name, path, &pidl), c.path.has_value());
        EXPECT_EQ(path, c.path ? Wide(*c.path) : u"untouched");
        EXPECT_EQ(PidlToPath(pidl.get()).value_or(stdfs::path()), c.listed);
    }
}

} // namespace
