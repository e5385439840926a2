#include "catalogue/data/DataManager.h"
#include "catalogue/folders/DirEntrySort.h"
#include "catalogue/groups/GroupTable.h"
#include "catalogue/groups/tests/GroupTestEntries.h"
#include "core/format/tests/FakeStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <thread>
#include <vector>

// Group titles in failure messages.
template <class Char>
void PrintTo(const CStringT<Char>& text, std::ostream* out)
{
    *out << '"' << CStringA(text).GetString() << '"';
}

namespace {

using namespace grouptest;

constexpr int kDateField = 83;
constexpr int kKeywordField = 22;
constexpr int kCaptionField = 25;
const CString kFolders = u"Folders";
const CString kOthers = u"Other items";

class GroupTableTest : public testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(g_liveEntries, 0) << "every entry is released"; }

    CGroupTable MakeTable(int field = -1, int param = -1, int descending = 0)
    {
        return CGroupTable(m_grouper, m_strings, field, param, descending);
    }

    FakeGrouper m_grouper;
    FakeStrings m_strings{{{CGroupTable::kFoldersTitleId, kFolders.GetString()},
                           {CGroupTable::kOtherEntriesTitleId, kOthers.GetString()}}};
    int m_nextId = 1;

    DirEntryRefCountPtr Entry(EntrySpec spec = {})
    {
        spec.uniqueId = m_nextId++;
        if (spec.assetSerial == 0)
            spec.assetSerial = spec.uniqueId;
        return MakeEntry(std::move(spec));
    }
    DirEntryRefCountPtr Folder() { return Entry({.folder = true}); }
    DirEntryRefCountPtr Tagged(std::vector<CString> keywords) { return Entry({.keywords = std::move(keywords)}); }
    DirEntryRefCountPtr Dated(ULONGLONG key) { return Entry({.value = CString(u"day"), .key = key}); }
};

// Titles and counts of every group, in table order.
std::vector<std::pair<CString, int>> Layout(const CGroupTable& table)
{
    std::vector<std::pair<CString, int>> layout;
    for (int g = 0; g < table.GetGroupCount(); ++g) {
        CString title;
        EXPECT_TRUE(table.GetGroupTitle(g, title));
        layout.emplace_back(title, table.GetGroupEntryCount(g, 1));
    }
    return layout;
}

using LayoutRows = std::vector<std::pair<CString, int>>;

TEST_F(GroupTableTest, UngroupedListHoldsOneNullGroup)
{
    CGroupTable table = MakeTable();
    EXPECT_FALSE(table.IsGrouped());
    for (int i = 0; i < 1000; ++i)
        table.AddEntry(i % 10 == 0 ? Folder() : Entry());
    table.AddEntry(DirEntryRefCountPtr());

    EXPECT_EQ(Layout(table), (LayoutRows{{u"NULL GROUP", 1000}}));
    EXPECT_EQ(table.GetGroupEntryCount(0, 0), 900) << "folders are left out when asked";
    EXPECT_EQ(table.GetTotalCount(0), 900);
}

TEST_F(GroupTableTest, KeywordsFileAnEntryOncePerKeyword)
{
    CGroupTable table = MakeTable(kKeywordField);
    const DirEntryRefCountPtr both = Tagged({u"sea", u"beach"});
    table.AddEntry(both);
    table.AddEntry(Tagged({u"sea"}));
    table.AddEntry(Tagged({}));
    table.AddEntry(Folder());

    const LayoutRows ascending{{kFolders, 1}, {u"beach", 1}, {u"sea", 2}, {FakeGrouper::kNoValueTitle, 1}};
    EXPECT_EQ(Layout(table), ascending);
    EXPECT_EQ(table.GetTotalCount(1), 5);
    CDirRefTable distinct;
    table.GetDistinctEntries(distinct);
    EXPECT_EQ(distinct.GetCount(), 4);
    EXPECT_EQ(std::count(distinct.begin(), distinct.end(), both), 1);
    CDirRefTable all;
    table.GetAllEntries(all);
    EXPECT_EQ(all.GetCount(), 5);

    table.ChangeOrder(1);
    const LayoutRows descending{{kFolders, 1}, {u"sea", 2}, {u"beach", 1}, {FakeGrouper::kNoValueTitle, 1}};
    EXPECT_EQ(Layout(table), descending) << "folders first and entries without keywords last in both directions";
}

// Keywords are ordered with case; a keyword that differs only in case is a
// group of its own whichever comes first.
TEST_F(GroupTableTest, KeywordGroupsDoNotDependOnFilingOrder)
{
    for (const bool upperFirst : {true, false}) {
        CGroupTable table = MakeTable(kKeywordField);
        table.AddEntry(Tagged({upperFirst ? u"Sky" : u"sky"}));
        table.AddEntry(Tagged({upperFirst ? u"sky" : u"Sky"}));
        table.AddEntry(Tagged({u"Sky"}));
        EXPECT_EQ(Layout(table), (LayoutRows{{u"Sky", 2}, {u"sky", 1}})) << upperFirst;
    }
}

TEST_F(GroupTableTest, KeyedGroupsFollowTheirKeysInEitherDirection)
{
    CGroupTable table = MakeTable(kDateField, 2);
    table.AddEntry(Entry({.value = CString(u"no date")}));
    table.AddEntry(Dated(20));
    table.AddEntry(Entry({}));
    table.AddEntry(Dated(10));
    table.AddEntry(Folder());
    table.AddEntry(Dated(20));

    auto keys = [&] {
        std::vector<std::pair<int, ULONGLONG>> rows;
        for (int g = 0; g < table.GetGroupCount(); ++g)
            rows.emplace_back(table.GetGroupEntryCount(g, 1), SpecOf(table.GetEntry(g, 0)).key);
        return rows;
    };
    // The undated entry has a title but no key of its own: groups of one key are one group.
    EXPECT_EQ(table.GetGroupCount(), 5);
    CString title;
    table.GetGroupTitle(0, title);
    EXPECT_EQ(title, kFolders);
    table.GetGroupTitle(4, title);
    EXPECT_EQ(title, FakeGrouper::kNoValueTitle);
    EXPECT_EQ(keys()[1], (std::pair<int, ULONGLONG>{1, 0}));
    EXPECT_EQ(keys()[2], (std::pair<int, ULONGLONG>{1, 10}));
    EXPECT_EQ(keys()[3], (std::pair<int, ULONGLONG>{2, 20}));

    table.ChangeOrder(1);
    table.GetGroupTitle(0, title);
    EXPECT_EQ(title, kFolders);
    EXPECT_EQ(keys()[1], (std::pair<int, ULONGLONG>{2, 20}));
    EXPECT_EQ(keys()[2], (std::pair<int, ULONGLONG>{1, 10}));
    EXPECT_EQ(keys()[3], (std::pair<int, ULONGLONG>{1, 0}));
    table.GetGroupTitle(4, title);
    EXPECT_EQ(title, FakeGrouper::kNoValueTitle);

    table.AddEntry(Dated(15));
    EXPECT_EQ(keys()[2], (std::pair<int, ULONGLONG>{1, 15})) << "a new group lands in the current direction";
}

TEST_F(GroupTableTest, ValueTitlesMatchWithoutCase)
{
    CGroupTable table = MakeTable(kCaptionField);
    table.AddEntry(Entry({.value = CString(u"Harbour")}));
    table.AddEntry(Entry({.value = CString(u"harbour")}));
    table.AddEntry(Entry({.value = CString(u"apple")}));
    EXPECT_EQ(Layout(table), (LayoutRows{{u"apple", 1}, {u"Harbour", 2}}));
}

TEST_F(GroupTableTest, QueriesOutsideTheTableGiveNothing)
{
    CGroupTable table = MakeTable(kKeywordField);
    table.AddEntry(Tagged({u"a"}));
    CString title = u"unchanged";
    CDirRefTable out;

    EXPECT_FALSE(table.GetEntry(table.GetGroupCount(), 0));
    EXPECT_FALSE(table.GetEntry(0, 1));
    EXPECT_EQ(table.GetGroupEntryCount(-1, 1), 0);
    EXPECT_EQ(table.GetGroupEntryCount(1, 1), 0);
    EXPECT_FALSE(table.GetGroupTitle(-1, title));
    EXPECT_EQ(title, CString(u"unchanged"));
    table.GetFirstEntries(5, out);
    EXPECT_EQ(out.GetCount(), 0);
    table.RemoveEntryAt(3, 0);
    table.RemoveEntryAt(0, 4);
    EXPECT_EQ(table.GetTotalCount(1), 1);
}

TEST_F(GroupTableTest, FirstEntriesAreAtMostFourInOrder)
{
    CGroupTable table = MakeTable();
    std::vector<DirEntryRefCountPtr> entries;
    for (int i = 0; i < 6; ++i) {
        entries.push_back(Entry());
        table.AddEntry(entries.back());
    }
    CDirRefTable first;
    table.GetFirstEntries(0, first);
    ASSERT_EQ(first.GetCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(first.GetAt(i), entries[i]);
}

TEST_F(GroupTableTest, RemovingTheLastEntryOfAGroupRemovesTheGroup)
{
    CGroupTable table = MakeTable(kKeywordField);
    table.AddEntry(Tagged({u"a"}));
    table.AddEntry(Tagged({u"b"}));
    table.AddEntry(Tagged({u"b"}));

    table.RemoveEntryAt(0, 0);
    EXPECT_EQ(Layout(table), (LayoutRows{{u"b", 2}}));
    EXPECT_EQ(g_liveEntries, 2) << "the removed entry is released";
    table.RemoveEntryAt(0, 1);
    table.RemoveEntryAt(0, 0);
    EXPECT_EQ(table.GetGroupCount(), 0);
}

TEST_F(GroupTableTest, RemoveEntriesTakesEachGroupsLastEntryOfTheAsset)
{
    CGroupTable table = MakeTable(kKeywordField);
    const DirEntryRefCountPtr first = Entry({.assetSerial = 500, .keywords = {u"a", u"b"}});
    const DirEntryRefCountPtr second = Entry({.assetSerial = 500, .keywords = {u"a"}});
    const DirEntryRefCountPtr other = Tagged({u"a"});
    table.AddEntry(first);
    table.AddEntry(other);
    table.AddEntry(second);

    CDirRefTable removed;
    removed.Append(Entry({.assetSerial = 500}));
    table.RemoveEntries(removed);

    EXPECT_EQ(Layout(table), (LayoutRows{{u"a", 2}})) << "b lost its only entry";
    EXPECT_EQ(table.GetEntry(0, 0), first);
    EXPECT_EQ(table.GetEntry(0, 1), other);
}

TEST_F(GroupTableTest, ReplaceAndContainFindEntriesByIdentity)
{
    CGroupTable table = MakeTable(kKeywordField);
    const DirEntryRefCountPtr old = Tagged({u"a", u"b"});
    table.AddEntry(old);
    table.AddEntry(Tagged({u"a"}));
    const DirEntryRefCountPtr replacement = Tagged({u"z"});

    EXPECT_TRUE(table.ContainsEntry(old));
    EXPECT_FALSE(table.ContainsEntry(replacement));
    EXPECT_FALSE(table.ReplaceEntry(replacement, old));
    EXPECT_TRUE(table.ReplaceEntry(old, replacement));
    EXPECT_EQ(table.GetEntry(0, 0), replacement);
    EXPECT_EQ(table.GetEntry(1, 0), replacement);
    EXPECT_FALSE(table.ContainsEntry(old));
    EXPECT_FALSE(table.ContainsEntry(DirEntryRefCountPtr()));
}

// Answers paths it was told about, made under the parent it is given.
class PathRegistry final : public CDataManager {
public:
    explicit PathRegistry(EntrySpec fresh) : m_fresh(std::move(fresh)) {}
    DirEntryRefCountPtr GetDirEntryFromPath(const CString& path, const DirEntryRefCountPtr& parent) override
    {
        ++m_lookUps;
        if (path != m_fresh.path)
            return {};
        EntrySpec spec = m_fresh;
        spec.parent = parent;
        return MakeEntry(std::move(spec), this);
    }
    int m_lookUps = 0;

private:
    EntrySpec m_fresh;
};

TEST_F(GroupTableTest, RefreshEntryReplacesEntriesOfTheAssetFromTheDataManager)
{
    const DirEntryRefCountPtr parent = Folder();
    PathRegistry registry({.uniqueId = 900, .assetSerial = 7, .path = CString(u"/photos/a.jpg")});
    CGroupTable table = MakeTable(kKeywordField);
    const DirEntryRefCountPtr stale =
        Entry({.assetSerial = 7, .keywords = {u"a", u"b"}, .path = CString(u"/photos/a.jpg"), .parent = parent});
    table.AddEntry(stale);
    table.AddEntry(Tagged({u"b"}));

    EXPECT_FALSE(table.RefreshEntry(DirEntryRefCountPtr()));
    const DirEntryRefCountPtr changed = MakeEntry({.uniqueId = 50, .assetSerial = 7, .path = CString(u"/photos/a.jpg")},
                                                  &registry);
    EXPECT_TRUE(table.RefreshEntry(changed));
    EXPECT_EQ(registry.m_lookUps, 2);
    for (int g = 0; g < 2; ++g) {
        const DirEntryRefCountPtr fresh = table.GetEntry(g, 0);
        EXPECT_EQ(SpecOf(fresh).uniqueId, 900);
        EXPECT_EQ(SpecOf(fresh).parent, parent) << "made under the replaced entry's parent";
    }
    const DirEntryRefCountPtr unknown = MakeEntry({.uniqueId = 51, .assetSerial = 7, .path = CString(u"/gone.jpg")},
                                                  &registry);
    EXPECT_FALSE(table.RefreshEntry(unknown));
}

TEST_F(GroupTableTest, OneGroupAndFallbackGroupsFileWithoutTheGrouper)
{
    CDirRefTable entries;
    entries.Append(Entry({.keywords = {u"a"}}));
    entries.Append(Folder());

    CGroupTable ungrouped = MakeTable();
    ungrouped.AddEntriesToOneGroup(CDirRefTable());
    EXPECT_EQ(ungrouped.GetGroupCount(), 0);
    ungrouped.AddEntriesToOneGroup(entries);
    ungrouped.AddEntriesToFallbackGroups(entries);
    EXPECT_EQ(Layout(ungrouped), (LayoutRows{{u"NULL GROUP", 4}}));

    CGroupTable grouped = MakeTable(kKeywordField);
    grouped.AddEntriesToOneGroup(entries);
    grouped.AddEntriesToFallbackGroups(entries);
    EXPECT_EQ(Layout(grouped), (LayoutRows{{kFolders, 1}, {FakeGrouper::kNoValueTitle, 1}, {kOthers, 2}}));
}

TEST_F(GroupTableTest, InsertEntryAtFilesIntoAMissingGroup)
{
    CGroupTable table = MakeTable(kKeywordField);
    const DirEntryRefCountPtr first = Tagged({u"a"});
    table.AddEntry(first);
    const DirEntryRefCountPtr second = Tagged({u"a"});
    table.InsertEntryAt(0, 0, second);
    table.InsertEntryAt(7, 0, Tagged({u"b"}));
    EXPECT_EQ(Layout(table), (LayoutRows{{u"a", 2}, {u"b", 1}}));
    EXPECT_EQ(table.GetEntry(0, 0), second);
    EXPECT_EQ(table.GetEntry(0, 1), first);
}

TEST_F(GroupTableTest, TotalFileSizeAddsCachedSizesCutToWholeBytes)
{
    CGroupTable table = MakeTable(kKeywordField);
    table.AddEntry(Entry({.keywords = {u"a", u"b"}, .cachedSize = 10.9}));
    table.AddEntry(Entry({.keywords = {u"a"}, .cachedSize = 5e9}));
    table.AddEntry(Entry({.keywords = {u"a"}}));
    EXPECT_EQ(table.GetTotalFileSize(), 10 + 10 + 5'000'000'000LL);
}

// Orders entries by their spec's id, downwards for sort type 1; remembers
// the seventh parameter it saw.
std::atomic<int> g_seenParam7{-1};
int CompareSpecIds(const DirEntrySortParams& params, CDirEntry& a, CDirEntry& b)
{
    g_seenParam7 = params.param7;
    const int order = static_cast<GroupTestEntry&>(a).Spec().uniqueId - static_cast<GroupTestEntry&>(b).Spec().uniqueId;
    return params.sortType == 1 ? -order : order;
}

TEST_F(GroupTableTest, SortEntriesSortsInsideEveryGroupWithTheSeventhParameterOne)
{
    CGroupTable table = MakeTable(kKeywordField);
    for (int i = 0; i < 4; ++i)
        table.AddEntry(Tagged(i % 2 == 0 ? std::vector<CString>{u"a", u"b"} : std::vector<CString>{u"b"}));
    SetDirEntryComparison(&CompareSpecIds);
    table.SortEntries(nullptr, 1, 0, 0, 0, 0, 0, 0, 0);
    SetDirEntryComparison(nullptr);

    EXPECT_EQ(g_seenParam7, 1);
    const LayoutRows layout = Layout(table);
    ASSERT_EQ(layout, (LayoutRows{{u"a", 2}, {u"b", 4}}));
    std::vector<std::vector<int>> ids(2);
    for (int g = 0; g < 2; ++g)
        for (int i = 0; i < layout[g].second; ++i)
            ids[g].push_back(SpecOf(table.GetEntry(g, i)).uniqueId);
    EXPECT_EQ(ids, (std::vector<std::vector<int>>{{3, 1}, {4, 3, 2, 1}}));
}

TEST_F(GroupTableTest, CopyFromTakesGroupsAndSharesEntries)
{
    auto source = std::make_unique<CGroupTable>(m_grouper, m_strings, kDateField, 3, 1);
    source->AddEntry(Dated(10));
    source->AddEntry(Dated(30));
    source->AddEntry(Folder());
    CGroupTable copy = MakeTable(kKeywordField);
    copy.AddEntry(Tagged({u"gone"}));

    copy.CopyFrom(nullptr);
    EXPECT_EQ(copy.GetGroupCount(), 1);
    copy.CopyFrom(source.get());
    const LayoutRows expected = Layout(*source);
    const DirEntryRefCountPtr shared = source->GetEntry(1, 0);
    source.reset();

    EXPECT_EQ(copy.GetFieldID(), kDateField);
    EXPECT_EQ(Layout(copy), expected);
    EXPECT_EQ(SpecOf(copy.GetEntry(1, 0)).key, 30u) << "descending order is kept";
    EXPECT_EQ(copy.GetEntry(1, 0), shared);
    copy.AddEntry(Dated(20));
    EXPECT_EQ(SpecOf(copy.GetEntry(2, 0)).key, 20u);
}

// Entries with zero to three of 40 keywords, some folders.
std::vector<DirEntryRefCountPtr> MakeKeywordedEntries(int count)
{
    std::vector<DirEntryRefCountPtr> entries;
    unsigned seed = 2024;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int i = 1; i <= count; ++i) {
        EntrySpec spec{.uniqueId = i, .assetSerial = i, .folder = next() % 50 == 0};
        const unsigned keywords = next() % 4;
        for (unsigned k = 0; k < keywords; ++k) {
            CString keyword;
            keyword.Format(u"keyword %u", next() % 40);
            if (std::find(spec.keywords.begin(), spec.keywords.end(), keyword) == spec.keywords.end())
                spec.keywords.push_back(keyword);
        }
        entries.push_back(MakeEntry(std::move(spec)));
    }
    return entries;
}

// Per group its title and the identifiers of its entries.
std::vector<std::pair<CString, std::set<int>>> Contents(const CGroupTable& table)
{
    std::vector<std::pair<CString, std::set<int>>> contents;
    for (int g = 0; g < table.GetGroupCount(); ++g) {
        CString title;
        table.GetGroupTitle(g, title);
        std::set<int> ids;
        for (int i = 0; i < table.GetGroupEntryCount(g, 1); ++i)
            ids.insert(SpecOf(table.GetEntry(g, i)).uniqueId);
        contents.emplace_back(title, std::move(ids));
    }
    return contents;
}

TEST_F(GroupTableTest, EightThreadsFileTheSameGroupsAsOne)
{
    const std::vector<DirEntryRefCountPtr> entries = MakeKeywordedEntries(10000);
    CGroupTable single = MakeTable(kKeywordField);
    for (const DirEntryRefCountPtr& entry : entries)
        single.AddEntry(entry);

    CGroupTable shared = MakeTable(kKeywordField);
    constexpr int kThreads = 8;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (std::size_t i = t; i < entries.size(); i += kThreads)
                shared.AddEntry(entries[i]);
        });
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_GT(single.GetGroupCount(), 40);
    EXPECT_EQ(shared.GetTotalCount(1), single.GetTotalCount(1));
    EXPECT_EQ(Contents(shared), Contents(single));
}

} // namespace
