#include "imaging/display/RunTable.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

struct RunCase {
    std::int32_t items;
    std::int32_t cells;
    std::vector<std::int32_t> runs;
};

class RunTableCases : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunTableCases, DistributesItemsOverCells)
{
    EXPECT_EQ(BuildRunTable(GetParam().items, GetParam().cells), GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(Examples, RunTableCases,
                         ::testing::Values(RunCase{10, 4, {2, 3, 2, 3, 1}}, RunCase{4, 4, {1, 1, 1, 1, 1}},
                                           RunCase{6, 2, {3, 3, 1}}, RunCase{7, 3, {2, 2, 3, 1}},
                                           RunCase{0, 3, {}}, RunCase{3, 0, {}}));

TEST(RunTable, RunsStartWhereTheRuleSaysForManySizes)
{
    for (std::int32_t items = 1; items <= 40; ++items)
        for (std::int32_t cells = 1; cells <= 40; ++cells) {
            const auto runs = BuildRunTable(items, cells);
            ASSERT_EQ(runs.size(), std::size_t(cells) + 1);
            EXPECT_EQ(std::accumulate(runs.begin(), runs.end() - 1, 0), items);
            std::int32_t start = 0;
            for (std::int32_t k = 0; k < cells; ++k) {
                EXPECT_EQ(start, k * items / cells) << items << " over " << cells << " cell " << k;
                start += runs[std::size_t(k)];
            }
            // Item i (from 1) lies in cell floor((i × cells − 1) / items).
            for (std::int32_t i = 1; i <= items; ++i) {
                const std::int32_t cell = (i * cells - 1) / items;
                const std::int32_t first = cell * items / cells;
                EXPECT_GE(i - 1, first);
                EXPECT_LT(i - 1, first + runs[std::size_t(cell)]);
            }
        }
}

} // namespace
