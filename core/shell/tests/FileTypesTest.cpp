#include "core/shell/FileTypes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(FileTypesTest, KnownExtensionsAreRegisteredOnEveryThread)
{
    std::atomic<int> right{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            right += IsRegisteredFileExtension(u"jpg") && IsRegisteredFileExtension(u"PNG") &&
                     !IsRegisteredFileExtension(u"zqxw7") && !IsRegisteredFileExtension(u"");
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(right, 4);
}

TEST(FileTypesTest, TypeNamesComeFromTheNameAlone)
{
    EXPECT_FALSE(GetFileTypeName(u"/no/such/folder/photo.jpg").empty());
    EXPECT_NE(GetFileTypeName(u"photo.jpg"), GetFileTypeName(u"photo.zqxw7"));
}

} // namespace
