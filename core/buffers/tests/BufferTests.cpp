#include "core/buffers/ByteBuffer.h"
#include "core/buffers/FieldRecord.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

namespace {

ByteBuffer Bytes(std::string_view s)
{
    return ByteBuffer(s.data(), static_cast<DWORD>(s.size()));
}

std::string Text(const ByteBuffer& b)
{
    return std::string(reinterpret_cast<const char*>(b.GetData()), b.GetLength());
}

TEST(ByteBuffer, ConstructionCopiesTheRequestedBytes)
{
    const char source[] = "abcdef";
    EXPECT_EQ(Text(ByteBuffer(source, 2, 3)), "cde");
    EXPECT_EQ(ByteBuffer(source, 0).GetData(), nullptr);
    EXPECT_EQ(ByteBuffer(nullptr, 4).GetLength(), 0u) << "no bytes, no buffer";

    const ByteBuffer wide(std::u16string_view(u"A\u00e9"));
    ASSERT_EQ(wide.GetLength(), 4u);
    EXPECT_EQ(wide.GetData()[0], 'A');
    EXPECT_EQ(wide.GetData()[2], 0xE9);
}

TEST(ByteBuffer, CopiesAreDeepAndSelfAssignmentKeepsTheBytes)
{
    ByteBuffer original = Bytes("xyz");
    ByteBuffer copy = original;
    copy.GetData()[0] = 'Q';
    EXPECT_EQ(Text(original), "xyz");

    const ByteBuffer& alias = original;
    original = alias;
    EXPECT_EQ(Text(original), "xyz");

    ByteBuffer moved = std::move(copy);
    EXPECT_EQ(Text(moved), "Qyz");
    EXPECT_EQ(copy.GetLength(), 0u);
}

TEST(ByteBuffer, ResizeZeroFillsOnlyWhenTheLengthChanges)
{
    ByteBuffer b = Bytes("abc");
    ASSERT_TRUE(b.Resize(3));
    EXPECT_EQ(Text(b), "abc");
    ASSERT_TRUE(b.Resize(4));
    EXPECT_EQ(Text(b), std::string(4, '\0'));
    ASSERT_TRUE(b.Resize(0));
    EXPECT_EQ(b.GetData(), nullptr);
}

TEST(ByteBuffer, ConcatenationJoinsInOrder)
{
    EXPECT_EQ(Text(ByteBuffer() + Bytes("xy")), "xy");
    EXPECT_EQ(Text(Bytes("xy") + ByteBuffer()), "xy");
    EXPECT_EQ(Text(Bytes("ab") + Bytes("cd")), "abcd");
    EXPECT_EQ((ByteBuffer() + ByteBuffer()).GetLength(), 0u);
}

struct OrderCase {
    const char* a;
    const char* b;
    bool equal, less, greater;
    friend void PrintTo(const OrderCase& c, std::ostream* os)
    {
        *os << testing::PrintToString(std::string(c.a)) << " vs " << testing::PrintToString(std::string(c.b));
    }
};

class ByteBufferOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(ByteBufferOrder, ComparesBytesAsUnsignedAndShorterPrefixFirst)
{
    const OrderCase& c = GetParam();
    const ByteBuffer a = Bytes(c.a), b = Bytes(c.b);
    EXPECT_EQ(a == b, c.equal);
    EXPECT_EQ(a != b, !c.equal);
    EXPECT_EQ(a < b, c.less);
    EXPECT_EQ(a > b, c.greater);
}

INSTANTIATE_TEST_SUITE_P(Cases, ByteBufferOrder,
                         testing::Values(OrderCase{"ab", "abc", false, true, false},
                                         OrderCase{"abc", "ab", false, false, true},
                                         OrderCase{"", "", true, false, false},
                                         OrderCase{"", "a", false, true, false},
                                         OrderCase{"a", "", false, false, true},
                                         OrderCase{"a\x80", "a\x7f", false, false, true},
                                         OrderCase{"abd", "abc", false, false, true},
                                         OrderCase{"same", "same", true, false, false}));

TEST(ByteBuffer, OrderKeysAMapWithoutMergingPrefixes)
{
    std::map<ByteBuffer, int> keyed;
    keyed[Bytes("ab")] = 1;
    keyed[Bytes("abc")] = 2;
    keyed[ByteBuffer()] = 0;
    ASSERT_EQ(keyed.size(), 3u);
    EXPECT_EQ(keyed.begin()->second, 0);
    EXPECT_EQ(keyed[Bytes("ab")], 1);
}

TEST(FieldRecord, FieldsOutsideTheCountAreEmptyAndRefused)
{
    FieldRecord record(2);
    EXPECT_EQ(record.GetCount(), 2u);
    EXPECT_TRUE(record.SetField(1, Bytes("v")));
    EXPECT_FALSE(record.SetField(2, Bytes("v")));
    EXPECT_EQ(record.GetField(2).GetLength(), 0u);
    EXPECT_EQ(Text(record.GetField(1)), "v");
}

TEST(FieldRecord, CopiesAreDeepAndCompareFieldByField)
{
    FieldRecord a(2);
    a.SetField(0, Bytes("one"));
    FieldRecord b = a;
    EXPECT_EQ(a, b);
    b.SetField(1, Bytes("two"));
    EXPECT_NE(a, b);
    EXPECT_EQ(a.GetField(1).GetLength(), 0u);
    EXPECT_NE(FieldRecord(2), FieldRecord(3));
}

TEST(TypedRecords, UnsetFieldsReadBackAsZero)
{
    WorkerEntry entry;
    ASSERT_EQ(entry.GetCount(), 4u);
    entry.SetThreadId(4242);
    EXPECT_EQ(entry.GetThreadId(), 4242u);
    EXPECT_EQ(entry.GetValue1(), 0u);
    EXPECT_EQ(entry.GetValue2(), 0u);
    EXPECT_EQ(entry.GetPointer(), nullptr);
    EXPECT_EQ(entry.GetField(0).GetLength(), 4u);
}

TEST(TypedRecords, RequestFieldsAreEightBytesEach)
{
    ULONG_PTR slots[3] = {7, 1, 2};
    RequestRecord request;
    request.SetArgumentCount(3);
    request.SetArguments(slots);
    request.SetRequester(0x1'0000'0001ull);

    // A copy through the base type, as a queue carries it, keeps every field.
    const FieldRecord carried = request;
    for (DWORD i = 0; i < 3; ++i)
        EXPECT_EQ(carried.GetField(i).GetLength(), 8u);

    EXPECT_EQ(request.GetArgumentCount(), 3u);
    EXPECT_EQ(request.GetArguments(), slots);
    EXPECT_EQ(request.GetRequester(), 0x1'0000'0001ull);
}

} // namespace
