#include "core/files/DescriptionFile.h"

#include "TempFolder.h"

namespace {

using Descriptions = TempFolderTest;

TEST_F(Descriptions, ReadsQuotedAndBareNamesAndSkipsBadLines)
{
    const std::string longDescription(200000, 'd');
    Write(Path("descript.ion"), "\"My Photo.jpg\" A trip\r\nphoto.jpg\nb.jpg Beach day\n\"unclosed.jpg x\nc.jpg " +
                                    longDescription + "\r\n");
    DescriptionFile file(WidePath("descript.ion").c_str(), false, false, true);
    EXPECT_TRUE(file.IsLoaded());
    ASSERT_NE(file.Lookup("my photo.JPG"), nullptr);
    EXPECT_STREQ(file.Lookup("My Photo.jpg"), "A trip");
    EXPECT_STREQ(file.Lookup("B.JPG"), "Beach day");
    EXPECT_EQ(file.Lookup("photo.jpg"), nullptr);
    EXPECT_EQ(file.Lookup("unclosed.jpg"), nullptr);
    ASSERT_NE(file.Lookup("c.jpg"), nullptr); // a long line stays one entry
    EXPECT_EQ(std::string(file.Lookup("c.jpg")), longDescription);
    EXPECT_EQ(file.GetCount(), 3);
}

TEST_F(Descriptions, WritesDescendingAndReplacesOtherSpellings)
{
    {
        DescriptionFile file(WidePath("descript.ion").c_str(), false, false, true);
        EXPECT_FALSE(file.IsLoaded());
        file.SetDescription("a.jpg", "first");
        file.SetDescription("C.jpg", "third");
        file.SetDescription("b b.jpg", "second\r\nline");
        file.SetDescription("photo.jpg", "lower");
        EXPECT_EQ(file.SetDescription("PHOTO.JPG", "upper"), 0);
        file.SetDescription("bare.jpg", nullptr);
        ASSERT_TRUE(file.Save());
        EXPECT_FALSE(file.IsModified());
    }
    EXPECT_EQ(Read(Path("descript.ion")),
              "PHOTO.JPG upper\r\nC.jpg third\r\nbare.jpg \r\n\"b b.jpg\" secondline\r\na.jpg first\r\n");
}

TEST_F(Descriptions, UnchangedFileIsNotTouched)
{
    Write(Path("descript.ion"), "b.jpg x\na.jpg y\n"); // LF only, in ascending order
    const auto before = std::filesystem::last_write_time(Path("descript.ion"));
    {
        DescriptionFile file(WidePath("descript.ion").c_str(), false, false, true);
        EXPECT_STREQ(file.Lookup("a.jpg"), "y");
    }
    EXPECT_EQ(Read(Path("descript.ion")), "b.jpg x\na.jpg y\n");
    EXPECT_EQ(std::filesystem::last_write_time(Path("descript.ion")), before);
}

TEST_F(Descriptions, UnsavedChangesAreWrittenWhenTheObjectEnds)
{
    {
        DescriptionFile file(WidePath("descript.ion").c_str(), false, false, false);
        file.SetDescription("a.jpg", "kept");
    }
    EXPECT_EQ(Read(Path("descript.ion")), "a.jpg kept\r\n");
}

TEST_F(Descriptions, OemDescriptionsUseTheOemBytes)
{
    DescriptionFile file(WidePath("descript.ion").c_str(), false, true, false);
    file.SetDescription("café.jpg", "é€");
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(Read(Path("descript.ion")), "café.jpg \x82?\r\n");
}

TEST_F(Descriptions, RefusesNamesNoLineCanCarry)
{
    DescriptionFile file(WidePath("descript.ion").c_str(), false, false, false);
    EXPECT_EQ(file.SetDescription("", "x"), -1);
    EXPECT_EQ(file.SetDescription("a\nb", "x"), -1);
    EXPECT_EQ(file.SetDescription("say \"hi\".jpg", "x"), -1);
    EXPECT_EQ(file.SetDescription(std::string(DescriptionFile::kMaxNameBytes + 1, 'n'), "x"), -1);
    EXPECT_EQ(file.SetDescription(std::string(DescriptionFile::kMaxNameBytes, 'n'), "x"), 0);
    EXPECT_EQ(file.GetCount(), 1);
}

TEST_F(Descriptions, SaveFailureIsReportedAndTheOldFileKept)
{
    std::filesystem::create_directory(Path("descript.ion")); // a folder where the file should be
    DescriptionFile file(WidePath("descript.ion").c_str(), false, false, false);
    file.SetDescription("a.jpg", "x");
    EXPECT_FALSE(file.Save());
    EXPECT_TRUE(file.IsModified());
    EXPECT_TRUE(std::filesystem::is_directory(Path("descript.ion")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Root()), {}), 1); // no temporary left
    std::filesystem::remove(Path("descript.ion"));
    EXPECT_TRUE(file.Save());
}

} // namespace
