// Filing a large folder into a keyword-grouped list, as the file list does
// when it regroups: run with build/<folder>/bin/bench_catalogue. The argument
// is the number of filing threads; each takes every n-th entry.
#include "catalogue/groups/GroupTable.h"
#include "catalogue/groups/tests/GroupTestEntries.h"
#include "core/format/ResourceStrings.h"

#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

namespace {

using namespace grouptest;

class NoStrings final : public ResourceStrings {
public:
    std::optional<std::u16string> LoadString(UINT) const override { return std::nullopt; }
};

// 100,000 pictures with up to three of 200 keywords each.
std::vector<DirEntryRefCountPtr> MakeEntries()
{
    std::vector<DirEntryRefCountPtr> entries;
    unsigned seed = 7;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int i = 1; i <= 100000; ++i) {
        EntrySpec spec{.uniqueId = i, .assetSerial = i};
        for (unsigned k = next() % 4; k > 0; --k) {
            CString keyword;
            keyword.Format(u"keyword %u", next() % 200);
            spec.keywords.push_back(keyword);
        }
        entries.push_back(MakeEntry(std::move(spec)));
    }
    return entries;
}

void FileKeywordedEntries(benchmark::State& state)
{
    static const std::vector<DirEntryRefCountPtr> entries = MakeEntries();
    const auto threadCount = static_cast<std::size_t>(state.range(0));
    const FakeGrouper grouper;
    const NoStrings strings;
    for (auto _ : state) {
        CGroupTable table(grouper, strings, GroupHeading::kKeywordField, -1, 0);
        std::vector<std::thread> threads;
        for (std::size_t t = 0; t < threadCount; ++t)
            threads.emplace_back([&, t] {
                for (std::size_t i = t; i < entries.size(); i += threadCount)
                    table.AddEntry(entries[i]);
            });
        for (std::thread& thread : threads)
            thread.join();
        benchmark::DoNotOptimize(table.GetGroupCount());
        state.PauseTiming();
        table.RemoveAllGroups();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * entries.size()));
}

} // namespace

BENCHMARK(FileKeywordedEntries)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();
