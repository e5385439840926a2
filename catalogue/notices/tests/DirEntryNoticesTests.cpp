#include "catalogue/entries/tests/FakeDirEntry.h"
#include "catalogue/notices/DirEntryNotices.h"
#include "core/observer/Observable.h"
#include "core/observer/Observer.h"

#include <gtest/gtest.h>

namespace {

using cataloguetest::g_liveEntries;
using cataloguetest::MakeFakeEntry;

// Keeps a copy of the entries of every deleted-entries notice it receives.
class DeletionListener final : public Observer {
public:
    LONG Update(Observable*, UpdateType* hint) override
    {
        if (hint->GetKind() == DirEntriesDeletedUT::kKind)
            m_kept = static_cast<DirEntriesDeletedUT*>(hint)->m_entries;
        return 0;
    }
    CDirRefTable m_kept;
};

TEST(DirEntryNotices, ReceiversKeepTheirCopiesAfterTheNoticeDies)
{
    const int liveBefore = g_liveEntries;
    Observable sender;
    DeletionListener listener;
    sender.AddObserver(&listener);
    {
        DirEntriesDeletedUT notice;
        notice.m_entries.Append(MakeFakeEntry(1));
        notice.m_entries.Append(MakeFakeEntry(2));
        sender.NotifyObservers(&notice);
    }
    ASSERT_EQ(listener.m_kept.GetCount(), 2);
    EXPECT_EQ(g_liveEntries, liveBefore + 2);
    EXPECT_EQ(listener.m_kept.GetAt(1)->GetAssetID(), 2);
    listener.m_kept.RemoveAll();
    EXPECT_EQ(g_liveEntries, liveBefore) << "the last copies release the entries";
    sender.RemoveObserver(&listener);
}

TEST(DirEntryNotices, EachKindCarriesItsNumber)
{
    EXPECT_EQ(DirEntriesAddedUT().GetKind(), 13u);
    EXPECT_EQ(DirEntriesDeletedUT().GetKind(), 14u);
    EXPECT_EQ(DirEntriesChangedUT().GetKind(), 17u);
    EXPECT_EQ(FoldersUpdatedUT().GetKind(), 19u);
    EXPECT_EQ(FolderTreeExpansionSyncUT(nullptr, DirEntryRefCountPtr(), false).GetKind(), 78u);
}

TEST(DirEntryNotices, ExpansionCloneSharesTheFolderAndKeepsTheFlag)
{
    const int liveBefore = g_liveEntries;
    int owner = 0;
    std::unique_ptr<CrossModeUpdate> clone;
    {
        FolderTreeExpansionSyncUT notice(&owner, MakeFakeEntry(9), true);
        notice.SetForwarded(1);
        clone = notice.Clone();
        ASSERT_NE(clone, nullptr);
        const auto& copy = static_cast<const FolderTreeExpansionSyncUT&>(*clone);
        EXPECT_EQ(copy.m_folder, notice.m_folder);
    }
    const auto& copy = static_cast<const FolderTreeExpansionSyncUT&>(*clone);
    EXPECT_EQ(copy.GetKind(), FolderTreeExpansionSyncUT::kKind);
    EXPECT_EQ(copy.GetForwarded(), 0u);
    EXPECT_EQ(copy.m_pSenderOwner, &owner);
    EXPECT_TRUE(copy.m_bExpanded);
    EXPECT_EQ(g_liveEntries, liveBefore + 1) << "the clone keeps the folder alive";
    clone.reset();
    EXPECT_EQ(g_liveEntries, liveBefore);
}

} // namespace
