#include "catalogue/requests/DBNotificationQueue.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<CDBUpdateNotif> Update(DWORD mask) {
    auto n = std::make_unique<CDBUpdateNotif>(u"/cat/");
    n->m_changeMask = mask;
    return n;
}

DWORD MaskOf(const std::unique_ptr<CNotification>& n) { return static_cast<CDBUpdateNotif&>(*n).m_changeMask; }

TEST(DBNotificationQueue, UpdatesPushedBeforeDeliveryMergeIntoTheirUnion) {
    CDBNotificationQueue queue;
    EXPECT_EQ(queue.Push(Update(4)), 1);
    EXPECT_EQ(queue.Push(Update(16)), 1);
    EXPECT_EQ(queue.Push(std::make_unique<CNotification>(0, u"other")), 1);
    auto first = queue.Pop();
    ASSERT_TRUE(first);
    EXPECT_EQ(MaskOf(first), 20u);
    auto second = queue.Pop();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetKind(), 0u);
    EXPECT_FALSE(queue.Pop());
}

TEST(DBNotificationQueue, ARepeatedMaskIsHeldBackWhileANewMaskPassesAtOnce) {
    CDBNotificationQueue queue;
    queue.Push(Update(4));
    ASSERT_TRUE(queue.Pop());
    queue.Push(Update(4));
    EXPECT_FALSE(queue.Pop());   // the same mask right after its delivery waits
    CDBNotificationQueue other;
    other.Push(Update(4));
    ASSERT_TRUE(other.Pop());
    other.Push(Update(8));
    auto next = other.Pop();
    ASSERT_TRUE(next);
    EXPECT_EQ(MaskOf(next), 8u);
}

TEST(DBNotificationQueue, UpdatePacksItsMaskAndMergesOnlyItsOwnKind) {
    CDBUpdateNotif n(u"/cat/");
    n.m_changeMask = 0x2A;
    ASSERT_TRUE(n.Pack());
    ASSERT_EQ(n.GetData().size(), 4u);
    n.m_changeMask = 0;
    ASSERT_TRUE(n.Unpack());
    EXPECT_EQ(n.m_changeMask, 0x2Au);
    EXPECT_FALSE(n.Merge(CNotification(0, u"x")));
    EXPECT_EQ(n.m_deliveryFlag, 1u);
}

} // namespace
