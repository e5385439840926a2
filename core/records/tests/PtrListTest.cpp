#include "core/records/PtrList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

template <class V>
std::vector<V> Contents(const ValueList<V>& list)
{
    return std::vector<V>(list.begin(), list.end());
}

TEST(PtrList, TakesFromTheHeadInTheOrderOfAppending)
{
    int a = 0, b = 0, c = 0;
    PtrList<int> list;
    EXPECT_EQ(list.PopFront(), std::nullopt);
    ASSERT_TRUE(list.PushBack(&a));
    ASSERT_TRUE(list.PushBack(&b));
    ASSERT_TRUE(list.PushBack(&c));
    EXPECT_EQ(list.PopFront(), &a);
    EXPECT_EQ(list.PopBack(), &c);
    EXPECT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.PopFront(), &b);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(PtrList, RemoveUnlinksOnlyTheFirstNodeHoldingTheValue)
{
    int a = 0, b = 0;
    PtrList<int> list;
    for (int* p : {&a, &b, &a})
        list.PushBack(p);
    EXPECT_TRUE(list.Remove(&a));
    EXPECT_EQ(Contents(list), (std::vector<int*>{&b, &a}));
    int absent = 0;
    EXPECT_FALSE(list.Remove(&absent));
    EXPECT_EQ(list.GetCount(), 2u);
}

TEST(IdList, KeepsWholeSixtyFourBitIds)
{
    IdList ids;
    ids.PushBack(0x1'0000'0002ull);
    ids.PushBack(2);
    EXPECT_TRUE(ids.Remove(2));
    EXPECT_EQ(ids.PopFront(), 0x1'0000'0002ull);
}

} // namespace
