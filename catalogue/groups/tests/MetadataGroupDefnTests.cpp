#include "catalogue/groups/MetadataGroupDefn.h"
#include "core/format/tests/FakeStrings.h"

#include <gtest/gtest.h>

namespace {

using Defn = CMetadataGroupDefn;

const FakeStrings kHeadings({{17300, u"Small"}, {17301, u"Large"}});

TEST(MetadataGroupDefn, RangesHoldTheirBoundsOnly)
{
    struct Case {
        const char* name;
        Defn range;
        double value;
        bool inside;
    };
    const Case cases[] = {
        {"closed integer, low bound", Defn(kHeadings, 17300, 1, 33), 1, true},
        {"closed integer, high bound", Defn(kHeadings, 17300, 1, 33), 33, true},
        {"closed integer, above", Defn(kHeadings, 17300, 1, 33), 34, false},
        {"closed integer, below", Defn(kHeadings, 17300, 1, 33), 0, false},
        {"integer at least", Defn(kHeadings, 17301, 100, Defn::kAtLeast), 100, true},
        {"integer at least, below", Defn(kHeadings, 17301, 100, Defn::kAtLeast), 99, false},
        {"integer at most", Defn(kHeadings, 17301, 100, Defn::kAtMost), -5, true},
        {"integer at most, above", Defn(kHeadings, 17301, 100, Defn::kAtMost), 101, false},
        {"double at least", Defn(kHeadings, 17301, Defn::kDoubleValue, 8192000.0, Defn::kAtLeast), 8192000, true},
        {"converted closed", Defn(kHeadings, 17300, Defn::kConvertedValue, 0.5, 1.5), 1.5, true},
        {"converted closed, above", Defn(kHeadings, 17300, Defn::kConvertedValue, 0.5, 1.5), 1.6, false},
        {"double at most", Defn(kHeadings, 17300, Defn::kDoubleValue, 2.0, Defn::kAtMost), 2.0, true},
        {"unknown value type", Defn(kHeadings, 17300, 5, 0.0, 10.0), 5, false},
        {"unknown kind", Defn(kHeadings, 17300, Defn::kDoubleValue, 1.0, 9), 5, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.range.Contains(c.value), c.inside) << c.name;
}

TEST(MetadataGroupDefn, ConstructorsSetTheirBoundsAndClearTheOthers)
{
    const Defn closed(kHeadings, 17300, 1, 33);
    EXPECT_EQ(closed.GetValueType(), Defn::kIntegerValue);
    EXPECT_EQ(closed.GetRangeKind(), Defn::kClosedRange);
    EXPECT_EQ(closed.GetName(), CString(u"Small"));
    EXPECT_EQ(closed.GetMin(), 1);
    EXPECT_EQ(closed.GetMax(), 33);
    EXPECT_EQ(closed.GetMinDouble(), 0.0);
    EXPECT_EQ(closed.GetMaxDouble(), 0.0);
    EXPECT_EQ(closed.GetLimitDouble(), 0.0);

    const Defn atLeast(kHeadings, 17301, Defn::kDoubleValue, 8192000.0, Defn::kAtLeast);
    EXPECT_EQ(atLeast.GetValueType(), Defn::kDoubleValue);
    EXPECT_EQ(atLeast.GetRangeKind(), Defn::kAtLeast);
    EXPECT_EQ(atLeast.GetLimitDouble(), 8192000.0);
    EXPECT_EQ(atLeast.GetMin(), 0);
    EXPECT_EQ(atLeast.GetMax(), 0);
    EXPECT_EQ(atLeast.GetLimit(), 0);
    EXPECT_EQ(atLeast.GetName(), CString(u"Large"));

    EXPECT_TRUE(Defn(kHeadings, 99999, 1, 2).GetName().IsEmpty()) << "a missing text gives an empty heading";
}

} // namespace
