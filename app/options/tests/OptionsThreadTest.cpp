// Worker threads read groups while the window thread changes and saves them.
// Meant for the thread-sanitized build as much as for the plain one.

#include "app/options/COptions.h"
#include "app/options/tests/OptionsTestKey.h"

#include <atomic>
#include <thread>
#include <vector>

using namespace optionstest;

namespace {

class OptionsThreads : public OptionsTest {};

TEST_F(OptionsThreads, WorkersReadWhileTheWindowThreadSaves)
{
    constexpr int kWorkers = 6;
    constexpr int kRounds = 60;
    COptions options(kKeyPath);
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            while (!done) {
                // First uses race each other and the saves: every worker asks
                // for its groups afresh each time.
                RefCountPtrLock<CFileOperationOptions> ops(options.GetFileOperationOptions());
                // Both values change together under the lock; a reader never
                // sees one without the other.
                if (ops->Int(CFileOperationOptions::OpenDefFilter) != ops->Int(CFileOperationOptions::SaveClipFormatID))
                    ++torn;
                RefCountPtrLock<COnlineThumbnailOptions> online(options.GetOnlineThumbnailOptions());
                (void)online->GetCellSize();
                if (w % 2 == 0)
                    (void)RefCountPtrLock<CBrowserOptions>(options.GetBrowserOptions())->GetPreviewTags();
            }
        });
    }
    for (int round = 1; round <= kRounds; ++round) {
        {
            RefCountPtrLock<CFileOperationOptions> ops(options.GetFileOperationOptions());
            ops->SetValue(CFileOperationOptions::OpenDefFilter, round);
            ops->SetValue(CFileOperationOptions::SaveClipFormatID, round);
        }
        RefCountPtrLock<CThumbnailOptions>(options.GetThumbnailOptions())->SetAspect(round % 2 ? 0.75f : 1.25f);
        EXPECT_TRUE(options.SaveAll());
    }
    done = true;
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(torn, 0);

    COptions fresh(kKeyPath);
    EXPECT_EQ(RefCountPtrLock<CFileOperationOptions>(fresh.GetFileOperationOptions())
                  ->Int(CFileOperationOptions::OpenDefFilter),
              kRounds);
}

TEST_F(OptionsThreads, HandlesAreCopiedAndReleasedOnManyThreads)
{
    COptions options(kKeyPath);
    const RefCountPtr<CMediaOptions> first = options.GetMediaOptions();
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                RefCountPtr<CMediaOptions> copy = first;
                RefCountPtrLock<CMediaOptions> lock(copy);
                lock->SetValue(CMediaOptions::OpenMediaWithDefaultPlayer,
                               lock->Int(CMediaOptions::OpenMediaWithDefaultPlayer) + 1);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(first.UseCount(), 2) << "the container's and this one";
    EXPECT_EQ(RefCountPtrLock<CMediaOptions>(first)->Int(CMediaOptions::OpenMediaWithDefaultPlayer), 16000);
}

} // namespace
