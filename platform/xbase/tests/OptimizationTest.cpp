// Bulk writing on a shared open: the table locked for the run, index changes
// held back until the end, other connections' writers kept out, and a crash in
// the middle never taken for a sound index.

#include "platform/xbase/Errors.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/tests/AssetTable.h"
#include "platform/xbase/tests/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace xb;
using namespace xbtest;

class OptimizationTest : public ::testing::Test {
protected:
    std::string path(const std::string& name = "Asset") const { return dir_.file(name + ".dbf"); }
    void fill(const std::string& name, int rows) {
        Engine engine;
        engine.mode = OpenMode::Exclusive;
        auto t = Table::Create(engine, path(name), AssetFields(), kAssetTags);
        for (int i = 0; i < rows; ++i)
            Add(*t, i % 3, "n" + std::to_string(i));
    }
    std::unique_ptr<Table> open(Engine& engine, const std::string& name = "Asset") {
        return Table::Try(engine, [&] { return Table::Open(engine, path(name), &kAssetTags); });
    }
    // Runs `body` in a child process with its own engine and a short lock wait;
    // its result is the child's exit code.
    int inChild(const std::function<int(Engine&)>& body) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            Engine engine;
            engine.lockWaitMs = 150;
            ::_exit(body(engine));
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    TempDir dir_;
};

struct Write {
    const char* what;
    std::function<int(Table&)> run;
};

const Write kWrites[] = {
    {"append", [](Table& t) {
         t.appendStart();
         t.setText("NAME", "other");
         return t.append();
     }},
    {"edit", [](Table& t) {
         t.go(1);
         t.setInt64("TAGGED", 5);
         return t.write();
     }},
    {"record lock", [](Table& t) { return t.lockRecord(2); }},
};

TEST_F(OptimizationTest, OtherWritersWaitThenFailUntilTheRunEnds) {
    fill("Asset", 3);
    Engine engine;
    auto t = open(engine);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->startOptimization(true), kSuccess);
    for (const Write& w : kWrites)
        EXPECT_EQ(inChild([&](Engine& e) { return w.run(*open(e)); }), kLocked) << w.what;
    EXPECT_EQ(inChild([&](Engine& e) {
                  auto reader = open(e);
                  reader->selectTag("NAME_TAG");
                  return reader->seek("N1");
              }),
              kSuccess)
        << "readers are not kept out";
    ASSERT_EQ(t->endOptimization(), kSuccess);
    for (const Write& w : kWrites)
        EXPECT_EQ(inChild([&](Engine& e) { return w.run(*open(e)); }), kSuccess) << w.what;
}

TEST_F(OptimizationTest, IndexChangesReachOthersAtTheEndAndMatchARebuild) {
    fill("Asset", 10);
    Engine engineA, engineB;
    auto a = open(engineA), b = open(engineB);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->startOptimization(true), kSuccess);
    for (int i = 0; i < 400; ++i)
        Add(*a, 7, "bulk" + std::to_string(i));
    ASSERT_EQ(a->selectTag("ID_TAG"), kSuccess);
    EXPECT_EQ(a->seek("410"), kSuccess) << "the optimising connection sees its own rows";
    EXPECT_EQ(b->recordCount(), 410u) << "rows are written at once";
    EXPECT_EQ(Walk(*b, "ID_TAG").size(), 10u) << "index changes are held back";
    ASSERT_EQ(a->endOptimization(), kSuccess);
    EXPECT_FALSE(a->optimizing());
    EXPECT_EQ(Walk(*b, "ID_TAG").size(), 410u);
    ASSERT_EQ(b->selectTag("NAME_TAG"), kSuccess);
    EXPECT_EQ(b->seek("BULK399"), kSuccess);
    a.reset();
    b.reset();
    engineA.mode = OpenMode::Exclusive;
    auto t = open(engineA);
    ASSERT_NE(t, nullptr) << engineA.errorText();
    ExpectTagsEqualARebuild(*t);
}

// Without the lock others may change the trees at any time, so nothing is held
// back and nobody waits.
TEST_F(OptimizationTest, UnlockedRunHoldsNothingBack) {
    fill("Asset", 5);
    Engine engine;
    auto t = open(engine);
    ASSERT_EQ(t->startOptimization(false), kSuccess);
    Add(*t, 1, "mine");
    EXPECT_EQ(inChild([&](Engine& e) {
                  auto other = open(e);
                  other->selectTag("NAME_TAG");
                  if (other->seek("MINE") != kSuccess)
                      return 1;
                  return kWrites[0].run(*other);
              }),
              kSuccess);
    ASSERT_EQ(t->endOptimization(), kSuccess);
    EXPECT_EQ(Walk(*t, "ID_TAG").size(), 7u);
}

// The run dies with changes held back while another connection keeps the table
// open: that connection's writer mark must not hide the crash.
TEST_F(OptimizationTest, CrashWithChangesHeldBackLeadsToARebuild) {
    fill("Asset", 20);
    Engine engine;
    auto keeper = open(engine);
    ASSERT_NE(keeper, nullptr);
    int pipeFd[2];
    ASSERT_EQ(::pipe(pipeFd), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFd[0]);
        Engine e;
        auto t = Table::Open(e, path(), &kAssetTags);
        if (t->startOptimization(true) != kSuccess)
            ::_exit(2);
        for (int i = 0;; ++i) {
            t->appendStart();
            t->setText("NAME", "held" + std::to_string(i));
            if (t->append() != kSuccess)
                ::_exit(3);
            ::write(pipeFd[1], "+", 1);
        }
    }
    ::close(pipeFd[1]);
    char mark;
    int acknowledged = 0;
    while (acknowledged < 300 && ::read(pipeFd[0], &mark, 1) == 1)
        ++acknowledged;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    for (ssize_t n; (n = ::read(pipeFd[0], &mark, 1)) == 1;)
        ++acknowledged;
    ::close(pipeFd[0]);

    Engine other;
    EXPECT_EQ(open(other), nullptr) << "the index lacks rows and cannot be rebuilt while the table is shared";
    EXPECT_EQ(other.errorCode(), kErrIndex);
    keeper.reset();
    auto t = open(other);
    ASSERT_NE(t, nullptr) << other.errorText();
    ASSERT_EQ(t->selectTag("NAME_TAG"), kSuccess);
    for (int i = 0; i < acknowledged; ++i)
        ASSERT_EQ(t->seek("HELD" + std::to_string(i) + " "), kSuccess) << i;
    ExpectTagsEqualARebuild(*t);
}

TEST_F(OptimizationTest, GroupStartIsAllOrNothing) {
    fill("Asset", 2);
    fill("Folder", 2);
    Engine engine;
    engine.lockWaitMs = 150;
    auto asset = open(engine), folder = open(engine, "Folder");
    ASSERT_TRUE(asset && folder);
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        Engine e;
        auto t = open(e, "Folder");
        char c = t->lockFile() == kSuccess ? '1' : '0';
        ::write(ready[1], &c, 1);
        ::read(done[0], &c, 1);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, '1');
    EXPECT_EQ(Table::StartOptimization({asset.get(), folder.get()}, true), kLocked);
    EXPECT_FALSE(asset->optimizing());
    EXPECT_EQ(inChild([&](Engine& e) { return open(e)->lockFile(); }), kSuccess)
        << "the table started first is unlocked again";
    ::write(done[1], &c, 1);
    ::waitpid(holder, nullptr, 0);
    EXPECT_EQ(Table::StartOptimization({asset.get(), folder.get()}, true), kSuccess);
    EXPECT_TRUE(asset->optimizing() && folder->optimizing());
}

} // namespace
