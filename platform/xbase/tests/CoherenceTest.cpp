// Several connections on one table, in this process and in others: what one
// writes the others see at once, damage is noticed by everyone, and a writer
// that dies leaves at worst an index that the next open rebuilds.

#include "platform/xbase/File.h"
#include "platform/xbase/IndexFile.h"
#include "platform/xbase/PageCache.h"
#include "platform/xbase/tests/AssetTable.h"
#include "platform/xbase/tests/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <random>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace xb;
using namespace xbtest;

class CoherenceTest : public ::testing::Test {
protected:
    std::string path() const { return dir_.file("Asset.dbf"); }
    std::unique_ptr<Table> create() { return Table::Create(engine_, path(), AssetFields(), kAssetTags); }
    std::unique_ptr<Table> open(Engine& engine, OpenMode mode = OpenMode::Shared) {
        engine.mode = mode;
        return Table::Try(engine, [&] { return Table::Open(engine, path(), &kAssetTags); });
    }
    void fill(int rows) {
        engine_.mode = OpenMode::Exclusive;
        auto t = create();
        for (int i = 0; i < rows; ++i)
            Add(*t, i % 10, "name" + std::to_string(i * 7919 % rows));
    }
    // Spoils one byte in the root page of a tag, as a disk fault would.
    void damageRootOf(const std::string& tag) {
        IndexFile index(File::Open(dir_.file("Asset.cdx"), File::Access::ReadWrite));
        const std::uint32_t root = index.tags()[static_cast<std::size_t>(index.tagIndex(tag))].root;
        const char junk = 0x5A;
        index.file().writeExact(&junk, 1, std::uint64_t(root) * kPageSize + kPageSize / 2);
        PageCache::Instance().dropFile(index.file().id());
    }
    // Cuts the index file to 10,000 bytes, and out of this process's page cache.
    void cutIndex() {
        std::filesystem::resize_file(dir_.file("Asset.cdx"), 10'000);
        PageCache::Instance().dropFile(File::Open(dir_.file("Asset.cdx"), File::Access::ReadOnly).id());
    }
    static int WaitFor(pid_t pid) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    xbtest::TempDir dir_;
    Engine engine_;
};

// One process appends about 1,000 rows a second and edits some; this one seeks
// each row as soon as it is acknowledged, walks and counts. No call may fail
// and no acknowledged row may be missing.
TEST_F(CoherenceTest, ReaderInAnotherProcessSeesEveryAcknowledgedRow) {
    create();
    int pipeFd[2];
    ASSERT_EQ(::pipe(pipeFd), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
        ::close(pipeFd[0]);
        Engine engine;
        auto t = Table::Open(engine, path(), &kAssetTags);
        for (std::int64_t i = 1; i <= 2000; ++i) {
            t->appendStart();
            t->setInt64("FOLDER_ID", i % 10);
            t->setText("NAME", "n" + std::to_string(i));
            if (t->append() != kSuccess || t->int64("ASSET_ID") != i)
                ::_exit(2);
            if (i % 5 == 0) {
                if (t->go(static_cast<std::uint32_t>(i / 2)) != kSuccess)
                    ::_exit(3);
                t->setInt64("TAGGED", 1 + i % 3);
                if (t->write() != kSuccess)
                    ::_exit(4);
            }
            if (::write(pipeFd[1], &i, sizeof i) != sizeof i)
                ::_exit(5);
            ::usleep(1000);
        }
        ::_exit(0);
    }
    ::close(pipeFd[1]);
    ::fcntl(pipeFd[0], F_SETFL, O_NONBLOCK);
    Engine engine;
    auto reader = open(engine);
    ASSERT_NE(reader, nullptr) << engine.errorText();
    std::int64_t acknowledged = 0;
    for (bool writing = true; writing;) {
        std::int64_t id;
        ssize_t n;
        while ((n = ::read(pipeFd[0], &id, sizeof id)) == sizeof id)
            acknowledged = id;
        writing = n != 0;
        if (acknowledged == 0)
            continue;
        ASSERT_EQ(reader->selectTag("ID_TAG"), kSuccess);
        ASSERT_EQ(reader->seek(std::to_string(acknowledged)), kSuccess) << "ID " << acknowledged << ": " << engine.errorText();
        ASSERT_EQ(Trimmed(reader->text("NAME")), "n" + std::to_string(acknowledged));
        ASSERT_GE(reader->recordCount(), acknowledged);
        std::size_t counted = 0;
        std::string last;
        ASSERT_EQ(reader->selectTag("NAME_TAG"), kSuccess);
        for (int code = reader->top(); !reader->eof(); code = reader->skip()) {
            ASSERT_EQ(code, kSuccess) << engine.errorText();
            const std::string name = reader->text("NAME");
            ASSERT_LE(last, name);
            last = name;
            ++counted;
        }
        ASSERT_GE(counted, static_cast<std::size_t>(acknowledged));
    }
    ::close(pipeFd[0]);
    EXPECT_EQ(WaitFor(writer), 0);
    EXPECT_EQ(acknowledged, 2000);
}

// Two connections share the process's page cache: pages one of them changes
// must never be served stale to the other.
TEST_F(CoherenceTest, ConnectionsOfOneProcessNeverSeeAStalePage) {
    create();
    Engine engineA, engineB;
    auto a = open(engineA), b = open(engineB);
    ASSERT_TRUE(a && b);
    std::set<std::pair<std::string, std::uint32_t>> model;
    std::mt19937 rng(11);
    for (int i = 0; i < 3000; ++i) {
        const std::string name = "K" + std::to_string(rng() % 100000);
        Add(*a, 1, name);
        model.insert({name, a->recno()});
        if (i % 50 == 49) {   // renames move entries between pages
            const std::uint32_t victim = 1 + rng() % a->recordCount();
            ASSERT_EQ(a->go(victim), kSuccess);
            model.erase({Trimmed(a->text("NAME")), victim});
            const std::string renamed = "R" + std::to_string(rng() % 100000);
            a->setText("NAME", renamed);
            ASSERT_EQ(a->write(), kSuccess);
            model.insert({renamed, victim});
        }
        ASSERT_EQ(b->selectTag("NAME_TAG"), kSuccess);
        ASSERT_EQ(b->seek(name), kSuccess);
        ASSERT_EQ(Trimmed(b->text("NAME")), name);
        if (i % 500 == 499) {
            std::vector<std::uint32_t> expected;
            for (const auto& [key, recno] : model)
                expected.push_back(recno);
            ASSERT_EQ(Walk(*b, "NAME_TAG"), expected);
        }
    }
}

TEST_F(CoherenceTest, PageCacheKeepsToItsBudget) {
    fill(20000);
    auto& cache = PageCache::Instance();
    const std::size_t before = cache.budget();
    cache.setBudget(16 * kPageSize);
    Engine engine;
    auto t = open(engine, OpenMode::ReadOnly);
    ASSERT_NE(t, nullptr);
    std::size_t walked = 0;
    ASSERT_EQ(t->selectTag("NAME_TAG"), kSuccess);
    for (int code = t->top(); code == kSuccess && !t->eof(); code = t->skip())
        if (++walked % 500 == 0) {
            ASSERT_LE(cache.size(), 16 * kPageSize);
        }
    EXPECT_EQ(walked, 20000u);
    ASSERT_EQ(t->selectTag("ID_TAG"), kSuccess);
    EXPECT_EQ(t->seek("12345"), kSuccess) << "pages evicted are read again";
    cache.setBudget(before);
}

// Another program puts new files in place while a connection holds the old
// ones: the connection continues on the files the path names now.
TEST_F(CoherenceTest, ReplacedTableIsReopened) {
    fill(3);
    Engine engine;
    auto t = open(engine);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->selectTag("NAME_TAG"), kSuccess);
    ASSERT_EQ(t->seek("NAME"), kSuccess);
    const pid_t other = ::fork();
    if (other == 0) {
        std::filesystem::create_directory(dir_.file("new"));
        Engine e;
        e.mode = OpenMode::Exclusive;
        {
            auto fresh = Table::Create(e, dir_.file("new/Asset.dbf"), AssetFields(), kAssetTags);
            for (int i = 0; i < 5; ++i)
                Add(*fresh, 2, "other" + std::to_string(i));
        }
        for (const char* ext : {".dbf", ".cdx", ".fpt"})
            std::filesystem::rename(dir_.file(std::string("new/Asset") + ext), dir_.file(std::string("Asset") + ext));
        ::_exit(0);
    }
    ASSERT_EQ(WaitFor(other), 0);
    EXPECT_EQ(t->seek("OTHER3"), kSuccess) << engine.errorText();
    EXPECT_EQ(Trimmed(t->text("NAME")), "other3");
    EXPECT_EQ(t->recordCount(), 5u);
    EXPECT_EQ(t->seek("NAME"), kAfter);
}

TEST_F(CoherenceTest, DamageFoundInUseStopsEveryConnectionUntilRebuilt) {
    fill(3000);
    Engine engineA, engineB;
    auto a = open(engineA), b = open(engineB);
    ASSERT_TRUE(a && b);
    damageRootOf("NAME_TAG");
    ASSERT_EQ(b->selectTag("NAME_TAG"), kSuccess);
    ASSERT_EQ(b->bottom(), kErrIndex);
    EXPECT_TRUE(engineB.rebuildIndexes) << "the owner must learn that a rebuild is due";
    ASSERT_EQ(a->selectTag("ID_TAG"), kSuccess);
    EXPECT_EQ(a->top(), kErrIndex) << "the other connection must not go on with a damaged index";
    a.reset();
    b.reset();
    auto t = open(engineA);
    ASSERT_NE(t, nullptr) << engineA.errorText();
    EXPECT_EQ(Walk(*t, "ID_TAG").size(), 3000u);
    ExpectTagsEqualARebuild(*t);
}

TEST_F(CoherenceTest, LoneConnectionRebuildsADamagedIndexAtOnce) {
    fill(3000);
    Engine engine;
    auto t = open(engine);
    ASSERT_NE(t, nullptr);
    damageRootOf("NAME_TAG");
    ASSERT_EQ(t->selectTag("NAME_TAG"), kSuccess);
    EXPECT_EQ(t->bottom(), kErrIndex);
    EXPECT_EQ(t->bottom(), kSuccess) << engine.errorText();
    EXPECT_FALSE(engine.rebuildIndexes);
    EXPECT_EQ(Walk(*t, "NAME_TAG").size(), 3000u);
}

// A cut index file is damage like a bad checksum: the first open that can have
// the table to itself rebuilds it, and a connection that meets it in use
// rebuilds it once it is alone.
TEST_F(CoherenceTest, CutIndexFileIsRebuiltAsDamage) {
    fill(3000);
    ASSERT_GT(std::filesystem::file_size(dir_.file("Asset.cdx")), 10'000u);
    Engine engine;
    {
        auto t = open(engine);
        ASSERT_NE(t, nullptr);
        cutIndex();
        ASSERT_EQ(t->selectTag("NAME_TAG"), kSuccess);
        EXPECT_EQ(t->bottom(), kErrIndex) << "a page that cannot be read is damage";
        EXPECT_EQ(t->bottom(), kSuccess) << engine.errorText();
        EXPECT_EQ(Walk(*t, "NAME_TAG").size(), 3000u);
    }
    cutIndex();
    auto t = open(engine);
    ASSERT_NE(t, nullptr) << engine.errorText();
    for (const char* tag : {"ID_TAG", "NAME_TAG"})
        EXPECT_EQ(Walk(*t, tag).size(), 3000u) << tag;
    ExpectTagsEqualARebuild(*t);
}

// A writer killed between writing pages and writing the header leaves the
// generation moved and the header's checksum wrong; the live connections must
// take that for damage, not read a half-written tree.
TEST_F(CoherenceTest, TornCommitOfADeadWriterIsSeenAsDamage) {
    fill(500);
    Engine engineA, engineB;
    auto a = open(engineA), b = open(engineB);
    ASSERT_TRUE(a && b);
    {
        File cdx = File::Open(dir_.file("Asset.cdx"), File::Access::ReadWrite);
        std::uint64_t generation = 0;
        cdx.readExact(&generation, sizeof generation, 12);
        ++generation;
        cdx.writeExact(&generation, sizeof generation, 12);
    }
    ASSERT_EQ(b->selectTag("ID_TAG"), kSuccess);
    EXPECT_EQ(b->seek("100"), kErrIndex);
    a.reset();
    b.reset();
    auto t = open(engineA);
    ASSERT_NE(t, nullptr) << engineA.errorText();
    ASSERT_EQ(t->selectTag("ID_TAG"), kSuccess);
    EXPECT_EQ(t->seek("100"), kSuccess);
}

// An exclusive writer keeps index changes in memory; dying without writing them
// must cost nothing but a rebuild.
TEST_F(CoherenceTest, UnwrittenChangesOfADeadExclusiveWriterAreRebuilt) {
    create();
    const pid_t writer = ::fork();
    if (writer == 0) {
        Engine e;
        e.mode = OpenMode::Exclusive;
        auto t = Table::Open(e, path(), &kAssetTags);
        for (int i = 0; i < 3000; ++i) {
            t->appendStart();
            t->setText("NAME", "n" + std::to_string(i));
            if (t->append() != kSuccess)
                ::_exit(2);
        }
        ::_exit(0);   // no close: whatever was not written yet is lost
    }
    ASSERT_EQ(WaitFor(writer), 0);
    Engine engine;
    auto t = open(engine);
    ASSERT_NE(t, nullptr) << engine.errorText();
    EXPECT_EQ(Walk(*t, "ID_ND_TAG").size(), 3000u);
    ASSERT_EQ(t->selectTag("NAME_TAG"), kSuccess);
    EXPECT_EQ(t->seek("N2999"), kSuccess);
    ExpectTagsEqualARebuild(*t);
}

} // namespace
