// The ZIP module driven through its archive entries: archives made by Info-ZIP's
// zip (plain and with a password) and by libarchive's writer (with member
// names that climb out of the archive).

#include "plugins/host/contract/AplContract.h"
#include "plugins/modules/codecs/tests/ReferenceDecode.h"
#include "platform/sync/tests/TempDir.h"
#include "plugins/modules/tests/LoadedModule.h"

#include "imaging/testing/RunProgram.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>

namespace modules {
namespace {

namespace fs = std::filesystem;

class ZipArchiveModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directory(folder_ / "pictures");
        std::mt19937 random(7);
        bytes_.resize(100000);
        for (auto& byte : bytes_)
            byte = std::uint8_t(random());
        std::ofstream(folder_ / "pictures" / "noise.bin", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes_.data()), std::streamsize(bytes_.size()));
        std::ofstream(folder_ / "note.txt") << "hello";
        ASSERT_TRUE(module_.Loaded());
    }
    // Runs zip inside the folder, so that member names are relative.
    fs::path Zip(const std::string& name, const std::vector<std::string>& options)
    {
        std::vector<std::string> args = {"sh", "-c", "cd '" + folder_.string() + "' && zip -q -r"};
        for (const auto& option : options)
            args[2] += " " + option;
        args[2] += " " + name + " note.txt pictures";
        EXPECT_TRUE(testsupport::RunProgram(args));
        return folder_ / name;
    }

    template <class Entry>
    Entry Get(const char* name)
    {
        return module_.Get<Entry>(name);
    }

    testing::LoadedModule module_{"qelzip.apl"};
    TempDir temporary_;
    const fs::path folder_ = temporary_.Path();
    std::vector<std::uint8_t> bytes_;
};

TEST_F(ZipArchiveModuleTest, ListsMembersAndExtractsThemWhole)
{
    const fs::path zip = Zip("plain.zip", {});
    auto open = Get<AMP_OpenArchive_t>("AMP_OpenArchive");
    auto info = Get<AMP_GetArchiveInfo_t>("AMP_GetArchiveInfo");
    auto extract = Get<AMP_FileDecode_t>("AMP_FileDecode");
    auto close = Get<AMP_CloseArchive_t>("AMP_CloseArchive");
    const std::string path = zip.string();
    const AMP_Open request{0, 0, path.c_str(), nullptr, nullptr};
    void* archive = nullptr;
    ASSERT_EQ(open(&request, &archive), APL_OK);
    AMP_ArchiveInfo listing{};
    ASSERT_EQ(info(archive, &listing), APL_OK);
    ASSERT_EQ(listing.count, 2u); // folders are not members
    const AMP_FileInfo* noise = nullptr;
    for (std::uint32_t i = 0; i < listing.count; ++i)
        if (std::string(listing.members[i].path) == "pictures\\noise.bin")
            noise = &listing.members[i];
    ASSERT_NE(noise, nullptr);
    EXPECT_EQ(noise->size, bytes_.size());
    const AMP_FileInfo copy = *noise; // the host keeps a copy of the record
    std::vector<std::uint8_t> out(copy.size);
    AMP_Output output{};
    output.destination = out.data();
    ASSERT_EQ(extract(archive, &copy, &output), APL_OK);
    EXPECT_EQ(out, bytes_);
    close(archive, nullptr);

    const std::string notZip = (folder_ / "note.txt").string();
    const AMP_Open wrong{0, 0, notZip.c_str(), nullptr, nullptr};
    EXPECT_LE(open(&wrong, &archive), APL_OWN_ERROR_FIRST);
}

TEST_F(ZipArchiveModuleTest, AsksForThePasswordAndRefusesAWrongOne)
{
    const fs::path zip = Zip("locked.zip", {"-P", "secret"});
    auto open = Get<AMP_OpenArchive_t>("AMP_OpenArchive");
    auto close = Get<AMP_CloseArchive_t>("AMP_CloseArchive");
    const std::string path = zip.string();
    void* archive = nullptr;
    const AMP_Open noCallback{0, 0, path.c_str(), nullptr, nullptr};
    EXPECT_EQ(open(&noCallback, &archive), AMP_ERROR_PASSWORD);
    auto answer = [](void* context, std::uint32_t, const char*, std::int32_t capacity, char* buffer) -> std::int32_t {
        const char* password = static_cast<const char*>(context);
        if (password == nullptr)
            return AMP_ERROR_NO_PASSWORD;
        std::strncpy(buffer, password, std::size_t(capacity) - 1);
        return 0;
    };
    const AMP_Open none{0, 0, path.c_str(), answer, nullptr};
    EXPECT_EQ(open(&none, &archive), AMP_ERROR_NO_PASSWORD);
    const AMP_Open wrong{0, 0, path.c_str(), answer, const_cast<char*>("guess")};
    EXPECT_EQ(open(&wrong, &archive), AMP_ERROR_PASSWORD);
    const AMP_Open right{0, 0, path.c_str(), answer, const_cast<char*>("secret")};
    ASSERT_EQ(open(&right, &archive), APL_OK);
    close(archive, nullptr);
}

TEST_F(ZipArchiveModuleTest, MembersThatClimbOutOfTheArchiveAreNotListed)
{
    const fs::path zip = folder_ / "climbing.zip";
    archive* writer = archive_write_new();
    archive_write_set_format_zip(writer);
    ASSERT_EQ(archive_write_open_filename(writer, zip.c_str()), ARCHIVE_OK);
    for (const char* name : {"../escape.txt", "/etc/absolute.txt", "fine/../../up.txt", "kept/inside.txt"}) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, name);
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, 2);
        archive_write_header(writer, entry);
        archive_write_data(writer, "ok", 2);
        archive_entry_free(entry);
    }
    archive_write_close(writer);
    archive_write_free(writer);

    auto open = Get<AMP_OpenArchive_t>("AMP_OpenArchive");
    auto info = Get<AMP_GetArchiveInfo_t>("AMP_GetArchiveInfo");
    auto close = Get<AMP_CloseArchive_t>("AMP_CloseArchive");
    const std::string path = zip.string();
    const AMP_Open request{0, 0, path.c_str(), nullptr, nullptr};
    void* archive = nullptr;
    ASSERT_EQ(open(&request, &archive), APL_OK);
    AMP_ArchiveInfo listing{};
    ASSERT_EQ(info(archive, &listing), APL_OK);
    ASSERT_EQ(listing.count, 1u);
    EXPECT_STREQ(listing.members[0].path, "kept\\inside.txt");
    close(archive, nullptr);
}

TEST_F(ZipArchiveModuleTest, CreatesArchivesThatZipToolsReadAndDropsMembersOnRequest)
{
    auto create = Get<AMP_CreateArchive_t>("AMP_CreateArchive");
    auto add = Get<AMP_AddFiles_t>("AMP_AddFiles");
    auto remove = Get<AMP_DeleteFiles_t>("AMP_DeleteFiles");
    auto info = Get<AMP_GetArchiveInfo_t>("AMP_GetArchiveInfo");
    auto extract = Get<AMP_FileDecode_t>("AMP_FileDecode");
    auto close = Get<AMP_CloseArchive_t>("AMP_CloseArchive");
    ASSERT_NE(create, nullptr);
    const std::string zip = (folder_ / "made.zip").string();
    const AMP_Create request{0, zip.c_str(), APL_FORMAT_ID('Z', 'I', 'P', 0), {}};
    void* archive = nullptr;
    ASSERT_EQ(create(&request, &archive), APL_OK);
    const std::string noise = (folder_ / "pictures" / "noise.bin").string(), note = (folder_ / "note.txt").string();
    const char* paths[] = {noise.c_str(), note.c_str(), nullptr};
    const char* names[] = {"kept\\noise.bin", "note.txt"};
    const AMP_Add files{0, 0, paths, names, nullptr, nullptr};
    ASSERT_EQ(add(archive, nullptr, &files, nullptr), APL_OK);

    const auto listed = testsupport::RunProgram({"unzip", "-Z1", zip});
    ASSERT_TRUE(listed);
    EXPECT_EQ(*listed, "kept/noise.bin\nnote.txt\n");
    const auto unzipped = testsupport::RunProgram({"unzip", "-p", zip, "kept/noise.bin"});
    ASSERT_TRUE(unzipped);
    EXPECT_EQ(std::vector<std::uint8_t>(unzipped->begin(), unzipped->end()), bytes_);

    AMP_ArchiveInfo listing{};
    ASSERT_EQ(info(archive, &listing), APL_OK);
    ASSERT_EQ(listing.count, 2u);
    const AMP_FileInfo* gone[] = {&listing.members[1]};
    const AMP_Delete drop{0, 1, gone};
    ASSERT_EQ(remove(archive, &drop), APL_OK);
    ASSERT_EQ(info(archive, &listing), APL_OK);
    ASSERT_EQ(listing.count, 1u);
    std::vector<std::uint8_t> out(listing.members[0].size);
    AMP_Output output{};
    output.destination = out.data();
    ASSERT_EQ(extract(archive, &listing.members[0], &output), APL_OK);
    EXPECT_EQ(out, bytes_);
    close(archive, nullptr);
    EXPECT_EQ(testsupport::RunProgram({"unzip", "-Z1", zip}).value_or(""), "kept/noise.bin\n");
}

} // namespace
} // namespace modules
