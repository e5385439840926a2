#include "core/shell/Trash.h"

#include "core/shell/tests/ScopedEnvironment.h"
#include "core/shell/tests/TempFolder.h"
#include "platform/sync/LastError.h"

#include <gtest/gtest.h>

#include <regex>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>
#include <sstream>

namespace {

namespace stdfs = std::filesystem;

std::string Read(const stdfs::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A home of the test's own, whose trash is <home>/data/Trash.
class Trash : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_environment.Set("HOME", (m_root.Path() / "home").c_str());
        m_environment.Set("XDG_DATA_HOME", (m_root.Path() / "home" / "data").c_str());
        stdfs::create_directories(m_root.Path() / "home" / "data");
    }

    stdfs::path TrashFolder() const { return m_root.Path() / "home" / "data" / "Trash"; }

    TempFolder m_root;
    ScopedEnvironment m_environment;
};

TEST_F(Trash, ItemsGoToFilesWithTheirInformationAndComeBack)
{
    const stdfs::path photo = m_root.Write("home/Bilder/50% off.jpg", "jpeg");
    const auto trashed = MoveToTrash(photo);
    ASSERT_TRUE(trashed.has_value());
    EXPECT_FALSE(stdfs::exists(photo));
    EXPECT_EQ(trashed->parent_path(), TrashFolder() / "files");
    EXPECT_EQ(Read(*trashed), "jpeg");

    const stdfs::path info = TrashFolder() / "info" / (trashed->filename().string() + ".trashinfo");
    const std::string text = Read(info);
    const std::string encoded = (m_root.Path() / "home/Bilder/50%25%20off.jpg").string();
    EXPECT_NE(text.find("[Trash Info]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nPath=" + encoded + "\n"), std::string::npos) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d"))) << text;

    EXPECT_EQ(RestoreFromTrash(*trashed), ERROR_SUCCESS);
    EXPECT_EQ(Read(photo), "jpeg");
    EXPECT_FALSE(stdfs::exists(*trashed));
    EXPECT_FALSE(stdfs::exists(info));
}

TEST_F(Trash, SameNamesFromTwoFoldersStayApartAndFoldersMoveWhole)
{
    const stdfs::path first = m_root.Write("home/a/photo.jpg", "first");
    const stdfs::path second = m_root.Write("home/b/photo.jpg", "second");
    m_root.Write("home/album/inner/c.jpg", "inner");
    const auto one = MoveToTrash(first);
    const auto two = MoveToTrash(second);
    const auto album = MoveToTrash(m_root.Path() / "home/album");
    ASSERT_TRUE(one && two && album);
    EXPECT_NE(*one, *two);

    stdfs::remove_all(m_root.Path() / "home/b"); // the folder that held it went meanwhile
    EXPECT_EQ(RestoreFromTrash(*two), ERROR_SUCCESS);
    EXPECT_EQ(RestoreFromTrash(*one), ERROR_SUCCESS);
    EXPECT_EQ(RestoreFromTrash(*album), ERROR_SUCCESS);
    EXPECT_EQ(Read(first), "first");
    EXPECT_EQ(Read(second), "second");
    EXPECT_EQ(Read(m_root.Path() / "home/album/inner/c.jpg"), "inner");
}

TEST_F(Trash, ATakenPlaceOrAMissingItemIsRefused)
{
    const stdfs::path photo = m_root.Write("home/photo.jpg", "old");
    const auto trashed = MoveToTrash(photo);
    ASSERT_TRUE(trashed.has_value());
    m_root.Write("home/photo.jpg", "new");
    EXPECT_EQ(RestoreFromTrash(*trashed), ERROR_FILE_EXISTS);
    EXPECT_EQ(Read(photo), "new");
    EXPECT_EQ(Read(*trashed), "old");

    EXPECT_FALSE(MoveToTrash(m_root.Path() / "home/missing.jpg").has_value());
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RestoreFromTrash(m_root.Path() / "home/photo.jpg"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RestoreFromTrash(TrashFolder() / "files" / "never.jpg"), ERROR_FILE_NOT_FOUND);
}

TEST_F(Trash, ItemsOfAnotherVolumeGoToThatVolumesOwnTrash)
{
    // A volume of the test's own, in a mount namespace of its own.
    const stdfs::path card = m_root.Path() / "card";
    stdfs::create_directories(card);
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("korvane-card", card.c_str(), "tmpfs", 0, nullptr) != 0)
        GTEST_SKIP() << "no volume of our own here";
    const stdfs::path photo = m_root.Write("card/DCIM/IMG 1.jpg", "raw");
    const auto trashed = MoveToTrash(photo);
    ASSERT_TRUE(trashed.has_value());
    const stdfs::path trash = card / (".Trash-" + std::to_string(::getuid()));
    EXPECT_EQ(trashed->parent_path(), trash / "files");
    // Paths in a volume's trash are relative to its top, so that it may be mounted elsewhere.
    EXPECT_NE(Read(trash / "info" / "IMG 1.jpg.trashinfo").find("\nPath=DCIM/IMG%201.jpg\n"), std::string::npos);
    EXPECT_EQ(RestoreFromTrash(*trashed), ERROR_SUCCESS);
    EXPECT_EQ(Read(photo), "raw");
    ::umount(card.c_str());
}

} // namespace
