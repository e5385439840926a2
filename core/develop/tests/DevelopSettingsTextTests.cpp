#include "core/develop/DevelopSettingsText.h"

#include <gtest/gtest.h>

#include "platform/text/Utf.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string U8(const CString& s)
{
    return text::ToUtf8(std::u16string_view(s.GetString(), s.GetLength()));
}

const char16_t* const kDocument = u"<?xml version=\"1.0\"?><command name=\"develop\"><parameters>\n"
                                  u"\t\t<int id=\"CroppedRotatedWidth\">640</int>\n"
                                  u"\t\t<float id=\"Exposure\">0.5</float>\n"
                                  u"</parameters></command>";

TEST(DevelopSettingsText, ReplacesAnExistingValueAndInsertsAMissingOne)
{
    DevelopSettingsText settings(kDocument);
    settings.SetCroppedRotatedSize(1024, 768);
    EXPECT_EQ(U8(settings.GetText()), "<?xml version=\"1.0\"?><command name=\"develop\"><parameters>\n"
                                      "\t\t<int id=\"CroppedRotatedWidth\">1024</int>\n"
                                      "\t\t<float id=\"Exposure\">0.5</float>\n"
                                      "\t\t<int id=\"CroppedRotatedHeight\">768</int>\n"
                                      "</parameters></command>");
    int width = 0, height = 0;
    EXPECT_TRUE(settings.GetCroppedRotatedSize(width, height));
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);

    settings.SetCroppedRotatedSize(-5, 0);
    EXPECT_FALSE(settings.GetCroppedRotatedSize(width, height));
    EXPECT_EQ(width, -5);
    EXPECT_EQ(height, 0);
}

struct UnchangedCase {
    const char16_t* text;
    friend void PrintTo(const UnchangedCase& c, std::ostream* os) { *os << testing::PrintToString(text::ToUtf8(c.text)); }
};

class DevelopSettingsUnchanged : public testing::TestWithParam<UnchangedCase> {};

TEST_P(DevelopSettingsUnchanged, TextsWithoutAPlaceForTheValuesStayAsTheyAre)
{
    DevelopSettingsText settings(GetParam().text);
    settings.SetCroppedRotatedSize(10, 20);
    EXPECT_EQ(settings.GetText(), CString(GetParam().text));
    int width = 1, height = 1;
    EXPECT_FALSE(settings.GetCroppedRotatedSize(width, height));
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DevelopSettingsUnchanged,
                         testing::Values(UnchangedCase{u""}, UnchangedCase{u"<command><other/></command>"},
                                         UnchangedCase{u"x</parameters>"},
                                         UnchangedCase{u"<a><int id=\"CroppedRotatedWidth\">5"}));

TEST(DevelopSettingsText, ReadsLeadingDigitsOnly)
{
    const DevelopSettingsText settings(u"<p><int id=\"CroppedRotatedWidth\">12px</int>"
                                       u"<int id=\"CroppedRotatedHeight\"> 34</int></p>");
    int width = 0, height = 0;
    EXPECT_TRUE(settings.GetCroppedRotatedSize(width, height));
    EXPECT_EQ(width, 12);
    EXPECT_EQ(height, 34);
}

class DefaultCurveFile : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path() / ("korvane-develop-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder / "RAW Defaults");
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    void Write(const std::vector<unsigned char>& bytes)
    {
        std::ofstream out(m_folder / "RAW Defaults" / "BrightnessContrastDefaultCurve.xml", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::string Load()
    {
        CString text = u"stale";
        LoadDefaultBrightnessContrastCurve(text, CString(text::ToUtf16(m_folder.string())));
        return U8(text);
    }

    std::filesystem::path m_folder;
};

TEST_F(DefaultCurveFile, DropsTheByteOrderMark)
{
    Write({0xFF, 0xFE, '<', 0, 'c', 0, '/', 0, '>', 0, 0xE9, 0});
    EXPECT_EQ(Load(), "<c/>\u00e9");
}

TEST_F(DefaultCurveFile, ShortOrMissingFilesGiveEmptyText)
{
    EXPECT_EQ(Load(), "") << "missing";
    Write({0xFF, 0xFE});
    EXPECT_EQ(Load(), "") << "mark only";
    Write({});
    EXPECT_EQ(Load(), "") << "empty";
    Write({0xFF, 0xFE, 'a', 0, 'b'});
    EXPECT_EQ(Load(), "a") << "an odd last byte is no character";
}

TEST_F(DefaultCurveFile, KeepsTheFirstCharacterWithoutAMark)
{
    Write({'<', 0, 'c', 0});
    EXPECT_EQ(Load(), "<c");
}

TEST(DefaultCurve, NoDataFolderGivesEmptyText)
{
    CString text = u"stale";
    LoadDefaultBrightnessContrastCurve(text, nullptr);
    EXPECT_TRUE(text.IsEmpty());
}

} // namespace
