#include "imaging/parallel/OpenMP.h"
#include "imaging/parallel/ParallelRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>
#include <vector>

// The row loop's contract, which both the OpenMP team and the plain threads of
// the thread-checked build keep: a static schedule hands each thread one block
// of consecutive rows, in thread order, blocks differing by one row at most.

namespace {

struct TeamCase {
    int rows;
    int threads;     // the loop's limit, 0 for the team's size
    int teamSize;    // set before the loop with omp_set_num_threads
    int expectedTeam;
};

class RowLoopSchedule : public ::testing::TestWithParam<TeamCase> {
protected:
    void TearDown() override { omp_set_num_threads(omp_get_num_procs()); }
};

TEST_P(RowLoopSchedule, EveryRowRunsOnceInOrderedBlocksOfEqualSize)
{
    const TeamCase c = GetParam();
    omp_set_num_threads(c.teamSize);
    const int begin = 7, end = begin + c.rows;
    std::vector<int> runs(c.rows, 0), owner(c.rows, -1);
    auto body = [&](int row) {
        ++runs[row - begin];
        owner[row - begin] = omp_get_thread_num();
    };
    if (c.threads > 0)
        EXPECT_TRUE(ForEachRowParallel(begin, end, body, [](int) { return true; }, c.threads));
    else
        ForEachRowParallel(begin, end, body);

    EXPECT_TRUE(std::all_of(runs.begin(), runs.end(), [](int n) { return n == 1; }));
    EXPECT_TRUE(std::is_sorted(owner.begin(), owner.end()));
    EXPECT_EQ(owner.front(), 0);
    EXPECT_EQ(owner.back(), c.expectedTeam - 1);
    std::vector<int> sizes(c.expectedTeam, 0);
    for (int t : owner)
        ++sizes.at(t);
    const auto [smallest, largest] = std::minmax_element(sizes.begin(), sizes.end());
    EXPECT_GE(*smallest, 1);
    EXPECT_LE(*largest - *smallest, 1);
}

INSTANTIATE_TEST_SUITE_P(Teams, RowLoopSchedule,
                         ::testing::Values(TeamCase{100, 0, 4, 4}, TeamCase{101, 0, 5, 5}, TeamCase{3, 0, 8, 3},
                                           TeamCase{1, 0, 4, 1}, TeamCase{64, 0, 1, 1}, TeamCase{100, 3, 6, 3},
                                           TeamCase{2, 6, 6, 2}));

TEST(RowLoop, ARefusedReportStopsThreadZeroAtThatRowAndEndsTheLoop)
{
    omp_set_num_threads(4);
    std::vector<int> ran(100, 0);
    std::set<int> reportingThreads;
    const bool finished = ForEachRowParallel(
        0, 100, [&](int row) { ran[row] = 1; },
        [&](int row) {
            reportingThreads.insert(omp_get_thread_num());
            return row < 10;
        });
    omp_set_num_threads(omp_get_num_procs());

    EXPECT_FALSE(finished);
    EXPECT_EQ(reportingThreads, std::set<int>{0});
    // Thread 0 owns rows 0-24: it ran those before the refusal and none after.
    for (int row = 0; row < 25; ++row)
        EXPECT_EQ(ran[row], row < 10 ? 1 : 0) << row;
}

TEST(RowLoop, ALoopInsideATeamRunsOnTheCallingThreadAsThreadZero)
{
    EXPECT_EQ(omp_in_parallel(), 0);
    constexpr int kOuter = 4, kInner = 16;
    std::vector<std::thread::id> outerThread(kOuter);
    std::vector<std::vector<std::thread::id>> innerThread(kOuter, std::vector<std::thread::id>(kInner));
    std::vector<std::vector<int>> innerNumber(kOuter, std::vector<int>(kInner, -1));
    std::vector<int> inTeam(kOuter, 0);
    ForEachRowParallel(
        0, kOuter,
        [&](int o) {
            outerThread[o] = std::this_thread::get_id();
            inTeam[o] = omp_in_parallel();
            ForEachRowParallel(0, kInner, [&](int i) {
                innerThread[o][i] = std::this_thread::get_id();
                innerNumber[o][i] = omp_get_thread_num();
            });
        },
        [](int) { return true; }, kOuter);

    for (int o = 0; o < kOuter; ++o) {
        EXPECT_NE(inTeam[o], 0);
        for (int i = 0; i < kInner; ++i) {
            EXPECT_EQ(innerThread[o][i], outerThread[o]);
            EXPECT_EQ(innerNumber[o][i], 0);
        }
    }
    EXPECT_EQ(std::set<std::thread::id>(outerThread.begin(), outerThread.end()).size(), std::size_t(kOuter));
}

} // namespace
