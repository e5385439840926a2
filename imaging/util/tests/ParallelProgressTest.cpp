#include "imaging/util/ParallelProgress.h"

#include "imaging/parallel/OpenMP.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Reports {
    std::vector<int> values;
    int cancelAt = -1;
};

int Record(void* context, std::int32_t done, std::int32_t total)
{
    auto* reports = static_cast<Reports*>(context);
    EXPECT_EQ(omp_get_thread_num(), 0);
    reports->values.push_back(done * 100 / total);
    return reports->cancelAt == 0 || done == reports->cancelAt ? 0 : 1;
}

TEST(ParallelProgressTest, ReportsPercentagesOfItsShareFromThreadZeroOnly)
{
    Reports reports;
    reports.cancelAt = -1;
    ParallelProgress progress(Record, &reports, 200, 0.5, 1.0);
#pragma omp parallel for schedule(static)
    for (int i = 0; i < 200; ++i)
        progress.ItemDone(omp_get_thread_num());
    ASSERT_FALSE(reports.values.empty());
    for (int v : reports.values) {
        EXPECT_GE(v, 50);
        EXPECT_LE(v, 100);
    }
    for (std::size_t i = 1; i < reports.values.size(); ++i)
        EXPECT_GE(reports.values[i], reports.values[i - 1]);
    EXPECT_EQ(progress.Done(), 200);
}

TEST(ParallelProgressTest, CancelStopsEveryThread)
{
    Reports reports;
    reports.cancelAt = 0; // the first report cancels
    ParallelProgress progress(Record, &reports, 1000, 0.5, 1.0);
    int skipped = 0;
#pragma omp parallel for schedule(static) reduction(+ : skipped)
    for (int i = 0; i < 1000; ++i) {
        if (progress.Stopped()) {
            ++skipped;
            continue;
        }
        progress.ItemDone(omp_get_thread_num());
    }
    EXPECT_TRUE(progress.Stopped());
    EXPECT_GT(skipped, 0);
}

} // namespace
