#include "catalogue/entries/ExtensionTable.h"
#include "catalogue/entries/MediaExtensionRegistry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

std::set<std::u16string> g_registered;
std::atomic<int> g_registryQuestions{0};

bool FakeRegistered(std::u16string_view extension)
{
    ++g_registryQuestions;
    return g_registered.count(std::u16string(extension)) != 0;
}

TEST(ExtensionTableTest, ShownExtensionsAreNeverHidden)
{
    g_registered = {u"jpg"};
    CExtensionTable table(true, &FakeRegistered);
    EXPECT_FALSE(table.IsHiddenExtension(u"/p/photo.jpg"));
    EXPECT_TRUE(ShellShowsExtensions()) << "the desktops here always show extensions";
    EXPECT_FALSE(CExtensionTable::GetInstance().IsHiddenExtension(u"/p/photo.jpg"));
}

TEST(ExtensionTableTest, HiddenExtensionsAreThoseOfRegisteredTypesAndAnswersAreKept)
{
    g_registered = {u"jpg", u"exe", u"dll"};
    g_registryQuestions = 0;
    CExtensionTable table(false, &FakeRegistered);
    const struct {
        const char16_t* path;
        bool hidden;
    } cases[] = {
        {u"/p/photo.jpg", true},  {u"/p/PHOTO.JPG", true},   {u"/p/setup.exe", false}, {u"/p/lib.DLL", false},
        {u"/p/notes.xyz", false}, {u"/p/README", false},     {u"/p.d/README", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.IsHiddenExtension(c.path), c.hidden) << CStringA(c.path).GetString();
    EXPECT_EQ(g_registryQuestions, 2) << "jpg and xyz, once each";

    g_registered.insert(u"xyz");
    EXPECT_FALSE(table.IsHiddenExtension(u"/p/later.xyz")) << "a later registration is not seen";
}

TEST(MediaExtensionTest, ExtensionsAreFoundInTheirListsWithOrWithoutTheDot)
{
    const struct {
        const char16_t* extension;
        int picture, video, audio;
    } cases[] = {
        {u".jpg", 1, 0, 0}, {u"JPG", 1, 0, 0},  {u"jpg", 1, 0, 0},  {u"..jpg", 0, 0, 0}, {u".tif", 1, 0, 0},
        {u".mts", 0, 1, 0}, {u".wav", 0, 0, 1}, {u".jpeg2", 0, 0, 0}, {u".x", 0, 0, 0},  {u"", 0, 0, 0},
        {u"j.pg", 0, 0, 0},
    };
    for (const auto& c : cases) {
        const std::string what = CStringA(c.extension).GetString();
        EXPECT_EQ(IsPictureExtension(c.extension), c.picture) << what;
        EXPECT_EQ(IsVideoExtension(c.extension), c.video) << what;
        EXPECT_EQ(IsAudioExtension(c.extension), c.audio) << what;
    }
}

TEST(MediaExtensionTest, CodesHoldTheCharactersFromTheLowestByte)
{
    EXPECT_EQ(ExtensionToCode(u"bmp"), 0x504D42u);
    EXPECT_EQ(ExtensionToCode(u".jpeg"), 0x4745504Au);
    EXPECT_EQ(ExtensionToCode(u"jpeg2"), 1u);
    EXPECT_EQ(CodeToExtension(0x504D42), u".bmp");
    EXPECT_EQ(CodeToExtension(0x4745504A), u".jpeg");
}

TEST(MediaExtensionTest, TheListsHoldTheirExtensionsInOrder)
{
    const std::vector<CString> videos = GetVideoExtensions();
    ASSERT_EQ(videos.size(), 31u);
    EXPECT_EQ(videos.front(), u".3g2");
    EXPECT_EQ(videos.back(), u".wmv");
    const std::vector<CString> pictures = GetPictureExtensions();
    ASSERT_EQ(pictures.size(), 73u);
    EXPECT_EQ(pictures.front(), u".bmp");
    EXPECT_EQ(pictures.back(), u".srw");
    const std::vector<CString> audio = GetAudioExtensions();
    ASSERT_EQ(audio.size(), 10u);
    EXPECT_EQ(audio.front(), u".aif");
    EXPECT_EQ(audio.back(), u".wma");
}

TEST(MediaExtensionTest, ReleasingOnOneThreadLeavesTheRegistryUsableOnOthers)
{
    std::atomic<int> found{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                if (t % 2 == 0) {
                    const CMediaExtensionRegistry* registry = GetMediaExtensionRegistry();
                    found += registry->Videos().size() == 31 && IsVideoExtension(u".mov") == 1;
                } else {
                    ReleaseMediaExtensionRegistry();
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(found, 4 * 2000);
}

} // namespace
