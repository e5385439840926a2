#include "imaging/compare/ToneCurveFile.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/testing/TestPictures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testpic::At;

class ToneCurveFileTest : public FactoryTest {
protected:
    void SetUp() override
    {
        FactoryTest::SetUp();
        folder = fs::temp_directory_path() / ("tonecurve-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        fs::permissions(folder, fs::perms::owner_all);
        fs::remove_all(folder);
        FactoryTest::TearDown();
    }
    static std::vector<std::string> Lines(const fs::path& path)
    {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // One pixel per grey level in `levels`.
    static CDIBPtr Greys(const std::vector<int>& levels, int offset = 0)
    {
        CDIBPtr dib = testpic::Make(static_cast<std::int32_t>(levels.size()), 1, 24);
        for (std::size_t x = 0; x < levels.size(); ++x)
            for (int c = 0; c < 3; ++c)
                At(dib, std::int32_t(x), 0)[c] = static_cast<BYTE>(levels[x] + offset);
        return dib;
    }

    fs::path folder;
};

int StopAtOnce(void*, std::int32_t, std::int32_t) { return 0; }

// The comparator's luminance, truncated in double precision: a grey 10 lands in bin 9.
int Bin(int grey) { return static_cast<int>(0.3 * grey + 0.59 * grey + 0.11 * grey); }

TEST_F(ToneCurveFileTest, WritesTheCurveWhereTold)
{
    const fs::path file = folder / "Curve.txt";
    // Level 17 is missing; white must be counted without overflowing.
    const std::vector<int> levels{0, 10, 16, 18, 100, 254, 255};
    ASSERT_TRUE(WriteToneCurveFile(Greys(levels), Greys(levels), file));
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 255u);
    for (int level : levels)
        EXPECT_EQ(lines[std::min(Bin(level), 254)], std::to_string(std::min(Bin(level), 254))) << level;
    ASSERT_LT(Bin(16) + 1, Bin(18));
    EXPECT_EQ(lines[Bin(16) + 1], lines[Bin(16)]); // empty bin repeats the one before
    EXPECT_EQ(lines[0], "0");
}

TEST_F(ToneCurveFileTest, AveragesTheSecondPicture)
{
    CDIBPtr first = Greys({50, 50, 50});
    CDIBPtr second = testpic::Make(3, 1, 24);
    const int levels[] = {10, 20, 33};
    for (int x = 0; x < 3; ++x)
        for (int c = 0; c < 3; ++c)
            At(second, x, 0)[c] = static_cast<BYTE>(levels[x]);
    const auto curve = ComputeToneCurve(first, second);
    ASSERT_TRUE(curve);
    const int average = (Bin(10) + Bin(20) + Bin(33)) / 3;
    EXPECT_EQ((*curve)[Bin(50) - 1], 0);
    EXPECT_EQ((*curve)[Bin(50)], average);
    EXPECT_EQ((*curve)[200], average);
}

TEST_F(ToneCurveFileTest, FailuresAreReportedAndKeepTheOldFile)
{
    const fs::path file = folder / "Curve.txt";
    { std::ofstream(file) << "old\n"; }
    CDIBPtr picture = Greys({1, 2, 3});
    EXPECT_FALSE(WriteToneCurveFile(picture, Greys({1, 2}), file));
    EXPECT_FALSE(WriteToneCurveFile(picture, picture, file, StopAtOnce, nullptr));
    EXPECT_FALSE(WriteToneCurveFile(testpic::Grey8(3, 1, 0), testpic::Grey8(3, 1, 0), file));
    EXPECT_EQ(Lines(file), std::vector<std::string>{"old"});

    EXPECT_FALSE(WriteToneCurveFile(picture, picture, folder / "missing" / "Curve.txt"));
    if (::geteuid() != 0) { // root writes anywhere
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(WriteToneCurveFile(picture, picture, file));
        EXPECT_EQ(Lines(file), std::vector<std::string>{"old"});
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1); // no temporaries left
}

} // namespace
