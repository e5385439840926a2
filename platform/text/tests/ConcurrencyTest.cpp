// The layer keeps per-process and per-thread state (the "C" locale for reading
// numbers, one collator per thread); threads must not disturb each other.
#include "platform/text/CString.h"
#include "platform/text/Format.h"
#include "platform/text/WideC.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(TextThreads, ThreadsFormatReadAndCollateIndependently)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 300;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < kRounds; ++i) {
                const double value = t * 1000 + i + 0.25;
                const std::u16string written = text::Format(u"%.2f|%s-%d", value, "t", i);
                const std::u16string expected = text::Format(u"%d.25|t-%d", t * 1000 + i, i);
                const bool collated = CString(u"B").CollateNoCase(u"a") > 0;
                if (written != expected || text::_wtof(written.c_str()) != value || !collated)
                    failures.fetch_add(1);
            }
        });
    }
    for (std::thread& th : threads)
        th.join();
    EXPECT_EQ(failures.load(), 0);
}

} // namespace
