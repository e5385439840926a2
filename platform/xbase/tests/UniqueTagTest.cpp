// A unique tag holds each key once, whoever writes it: a refused row is not
// stored, in one connection as across processes appending at the same moment.

#include "platform/xbase/Errors.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/tests/AssetTable.h"
#include "platform/xbase/tests/TempDir.h"

#include <gtest/gtest.h>

#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace xb;
using namespace xbtest;

const std::vector<TagInfo> kKeyTags = {
    {"KEY_TAG", "KEY", "", true},
    {"ID_TAG", "ASSET_ID", "", false},
};

class UniqueTagTest : public ::testing::Test {
protected:
    std::string path() const { return dir_.file("Keys.dbf"); }
    std::unique_ptr<Table> create() {
        return Table::Create(engine_, path(),
                             {MakeField("ASSET_ID", 'B', 8, 0, fieldflag::kAutoId), MakeField("KEY", 'C', 12),
                              MakeField("TS", 'T', 8, 0, fieldflag::kAutoStamp)},
                             kKeyTags);
    }
    static int Append(Table& t, const std::string& key) {
        t.appendStart();
        t.setText("KEY", key);
        return t.append();
    }
    // The keys of the tag, in order.
    static std::vector<std::string> Keys(Table& t) {
        std::vector<std::string> keys;
        for (const std::uint32_t recno : Walk(t, "KEY_TAG")) {
            t.go(recno);
            keys.push_back(Trimmed(t.text("KEY")));
        }
        return keys;
    }

    xbtest::TempDir dir_;
    Engine engine_;
};

TEST_F(UniqueTagTest, RowWithAKeyTheTagHoldsIsRefusedAndNotStored) {
    auto t = create();
    ASSERT_EQ(Append(*t, "a"), kSuccess);
    ASSERT_EQ(Append(*t, "b"), kSuccess);
    // The current row holds the key: it is still another row's key for a new one.
    ASSERT_EQ(t->go(1), kSuccess);
    EXPECT_EQ(Append(*t, "a"), kUnique);
    EXPECT_EQ(t->recordCount(), 2u);
    t->setText("KEY", "c");
    EXPECT_EQ(t->append(), kSuccess) << "the refused row can be changed and added";
    ASSERT_EQ(t->go(2), kSuccess);
    t->setText("KEY", "a");
    EXPECT_EQ(t->write(), kUnique);
    t->setText("KEY", "b");
    EXPECT_EQ(t->write(), kSuccess);
    EXPECT_EQ(t->recordCount(), 3u);
    EXPECT_EQ(Keys(*t), (std::vector<std::string>{"a", "b", "c"}));
    ExpectTagsEqualARebuild(*t);
}

// Both processes start together and append the same keys in the same order,
// so nearly every key is tried by both at once.
TEST_F(UniqueTagTest, TwoProcessesAppendingTheSameKeysStoreEachOnce) {
    constexpr int kKeys = 3000;
    create();
    int gate[2], counts[2];
    ASSERT_EQ(::pipe(gate), 0);
    ASSERT_EQ(::pipe(counts), 0);
    pid_t pids[2];
    for (pid_t& pid : pids) {
        if ((pid = ::fork()) != 0)
            continue;
        ::close(gate[1]);
        Engine engine;
        auto t = Table::Try(engine, [&] { return Table::Open(engine, path(), &kKeyTags); });
        char go = 0;
        if (!t || ::read(gate[0], &go, 1) != 1)
            ::_exit(2);
        int added = 0;
        for (int k = 0; k < kKeys; ++k) {
            const int code = Append(*t, "k" + std::to_string(k));
            if (code == kSuccess)
                ++added;
            else if (code != kUnique)
                ::_exit(3);
        }
        ::write(counts[1], &added, sizeof added);
        ::_exit(0);
    }
    ::close(gate[0]);
    ::close(counts[1]);
    ::write(gate[1], "gg", 2);
    ::close(gate[1]);
    int addedByBoth = 0;
    for (const pid_t pid : pids) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        int added = 0;
        ASSERT_EQ(::read(counts[0], &added, sizeof added), static_cast<ssize_t>(sizeof added));
        addedByBoth += added;
    }
    ::close(counts[0]);
    EXPECT_EQ(addedByBoth, kKeys) << "each key is acknowledged to one process only";
    auto t = Table::Open(engine_, path(), &kKeyTags);
    EXPECT_EQ(t->recordCount(), static_cast<std::uint32_t>(kKeys));
    const std::vector<std::string> keys = Keys(*t);
    EXPECT_EQ(keys.size(), static_cast<std::size_t>(kKeys));
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
    ExpectTagsEqualARebuild(*t);
}

} // namespace
