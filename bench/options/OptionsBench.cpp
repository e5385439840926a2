// Start-up and shut-down of a window set's options: every group made and
// loaded from a filled options key, and every group saved after a change to
// each (one value per group, as after an options sheet; and every value).

#include "app/options/COptions.h"
#include "platform/registry/testsupport/TestHives.h"

#include <benchmark/benchmark.h>

namespace {

const regtest::TestHives g_hives("bench-options");
const std::u16string kKeyPath = u"Software\\Qel Systems\\Vantix Korvane\\90";

// Calls `use` with every group of the container, in turn.
template <class Use>
void EveryGroup(COptions& options, Use use)
{
    use(options.GetFileListOptions());
    use(options.GetBurnBasketOptions());
    use(options.GetViewerOptions());
    use(options.GetEditModeOptions());
    use(options.GetDevelopModeOptions());
    use(options.GetGenericOptions());
    use(options.GetDisplayOptions());
    use(options.GetFolderTreeOptions());
    use(options.GetCategoryTreeOptions());
    use(options.GetCalendarViewOptions());
    use(options.GetMoveCopyOptions());
    use(options.GetFileOperationOptions());
    use(options.GetBrowserOptions());
    use(options.GetThumbnailOptions());
    use(options.GetScannerOptions());
    use(options.GetSearchOptions());
    use(options.GetAcquireOptions());
    use(options.GetColorMgtOptions());
    use(options.GetPropertiesOptions());
    use(options.GetCompareOptions());
    use(options.GetRawProcessFileListOptions());
    use(options.GetOnlineFileListOptions());
    use(options.GetOnlineThumbnailOptions());
    use(options.GetMediaOptions());
}

// Changes the first value of a group, or every value.
struct Change {
    bool everyValue;
    int round;
    template <class Handle>
    void operator()(const Handle& handle) const
    {
        RefCountPtrLock lock(handle);
        const std::size_t count = everyValue ? lock->Fields().size() : 1;
        for (std::size_t i = 0; i < count; ++i)
            if (const int* number = std::get_if<int>(&lock->Value(i)))
                lock->SetValue(i, (*number + round) % 2);
            else if (const OptionText* text = std::get_if<OptionText>(&lock->Value(i)))
                lock->SetValue(i, OptionText(round % 2 ? u"a" : u"b"));
    }
};

// Stores every value once, so that loading reads a full key.
void FillStore()
{
    static const bool filled = [] {
        COptions options(kKeyPath);
        EveryGroup(options, Change{true, 1});
        return options.SaveAll();
    }();
    benchmark::DoNotOptimize(filled);
}

void BM_LoadAllGroups(benchmark::State& state)
{
    FillStore();
    for (auto _ : state) {
        COptions options(kKeyPath);
        EveryGroup(options, [](const auto& handle) { benchmark::DoNotOptimize(handle.Get()); });
        // Nothing changed: closing writes nothing.
    }
}
BENCHMARK(BM_LoadAllGroups)->Unit(benchmark::kMillisecond);

void SaveAllGroups(benchmark::State& state, bool everyValue)
{
    FillStore();
    COptions options(kKeyPath);
    int round = 0;
    for (auto _ : state) {
        EveryGroup(options, Change{everyValue, ++round});
        benchmark::DoNotOptimize(options.SaveAll());
    }
}

void BM_SaveAllGroupsOneValueEach(benchmark::State& state)
{
    SaveAllGroups(state, false);
}
BENCHMARK(BM_SaveAllGroupsOneValueEach)->Unit(benchmark::kMillisecond);

void BM_SaveAllGroupsEveryValue(benchmark::State& state)
{
    SaveAllGroups(state, true);
}
BENCHMARK(BM_SaveAllGroupsEveryValue)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
