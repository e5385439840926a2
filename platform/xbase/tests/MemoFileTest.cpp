#include "platform/xbase/Errors.h"
#include "platform/xbase/MemoFile.h"
#include "platform/xbase/tests/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using xb::File;
using xb::MemoFile;

class MemoFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        File f = File::Create(path());
        MemoFile::Initialise(f);
    }
    std::string path() const { return dir_.file("t.fpt"); }
    MemoFile open() { return MemoFile(File::Open(path(), File::Access::ReadWrite)); }

    xbtest::TempDir dir_;
};

std::string Pattern(std::size_t size, unsigned seed) {
    std::string s(size, '\0');
    std::mt19937 rng(seed);
    std::generate(s.begin(), s.end(), [&] { return static_cast<char>(rng()); });
    return s;
}

TEST_F(MemoFileTest, SizesFromNothingToTenMegabytesRoundTrip) {
    const std::size_t sizes[] = {0, 1, 55, 56, 57, 8192, 10u << 20};
    std::map<std::uint32_t, std::string> written;
    {
        MemoFile m = open();
        for (std::size_t size : sizes) {
            const std::string data = Pattern(size, static_cast<unsigned>(size));
            const std::uint32_t block = m.write(MemoFile::kBinary, data, 1000);
            if (size == 0) {
                EXPECT_EQ(block, 0u);
                EXPECT_EQ(m.read(block), "");
            } else {
                written[block] = data;
            }
        }
    }
    MemoFile m = open();
    for (const auto& [block, data] : written) {
        MemoFile::Type type;
        EXPECT_EQ(m.read(block, &type), data);
        EXPECT_EQ(type, MemoFile::kBinary);
    }
}

TEST_F(MemoFileTest, ReplacementNeverTouchesTheOldBlocks) {
    MemoFile m = open();
    const std::uint32_t first = m.write(MemoFile::kText, "original text", 1000);
    for (const std::string& next : {std::string(500, 'L'), std::string("s")}) {
        const std::uint32_t block = m.write(MemoFile::kText, next, 1000);
        EXPECT_GT(block, first);
        EXPECT_EQ(m.read(block), next);
        EXPECT_EQ(m.read(first), "original text");
    }
}

TEST_F(MemoFileTest, BlockRunningPastTheEndIsReported) {
    MemoFile m = open();
    const std::uint32_t block = m.write(MemoFile::kText, std::string(200, 'x'), 1000);
    m.file().truncate(std::uint64_t(block) * MemoFile::kBlockSize + 100);
    try {
        m.read(block);
        FAIL();
    } catch (const xb::Error& e) {
        EXPECT_EQ(e.code(), xb::kErrMemo);
    }
}

TEST_F(MemoFileTest, TwoProcessesWritingNeverShareBlocks) {
    constexpr int kEach = 200;
    int pipes[2][2];
    pid_t pids[2];
    for (int p = 0; p < 2; ++p) {
        ASSERT_EQ(::pipe(pipes[p]), 0);
        if ((pids[p] = ::fork()) == 0) {
            MemoFile m = open();
            for (int i = 0; i < kEach; ++i) {
                const std::string data = Pattern(1 + (i * 37) % 700, p * 1000 + i);
                const std::uint32_t block = m.write(MemoFile::kBinary, data, 10000);
                ::write(pipes[p][1], &block, sizeof block);
            }
            ::_exit(0);
        }
        ::close(pipes[p][1]);
    }
    MemoFile m = open();
    for (int p = 0; p < 2; ++p) {
        for (int i = 0; i < kEach; ++i) {
            std::uint32_t block = 0;
            ASSERT_EQ(::read(pipes[p][0], &block, sizeof block), static_cast<ssize_t>(sizeof block));
            ASSERT_EQ(m.read(block), Pattern(1 + (i * 37) % 700, p * 1000 + i));
        }
        ::close(pipes[p][0]);
        int status = 0;
        ::waitpid(pids[p], &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
}

} // namespace
