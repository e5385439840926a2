// Copying and releasing entry handles on many threads: run with
// build/<folder>/bin/bench_catalogue. Each run moves 10 million handle copies
// (copy and release) across 8 threads. "Shared" copies handles to one entry
// that every thread holds; "Own" copies handles to entries that only their
// list holds, so every release lets the count fall to one and takes the
// process-wide entry-handle lock.
#include "catalogue/entries/DirRefTable.h"
#include "catalogue/entries/tests/FakeDirEntry.h"

#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 8;
constexpr int kCopies = 10'000'000;

void RunThreads(const std::vector<CDirRefTable>& lists)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&list = lists[t]] {
            const int count = list.GetCount();
            for (int i = 0; i < kCopies / kThreads; ++i) {
                DirEntryRefCountPtr copy = list.begin()[i % count];
                benchmark::DoNotOptimize(copy.GetPtr());
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
}

void CopySharedHandles(benchmark::State& state)
{
    const DirEntryRefCountPtr entry = cataloguetest::MakeFakeEntry(1);
    std::vector<CDirRefTable> lists(kThreads);
    for (CDirRefTable& list : lists)
        list.Append(entry);
    for (auto _ : state)
        RunThreads(lists);
    state.SetItemsProcessed(state.iterations() * kCopies);
}
BENCHMARK(CopySharedHandles)->Unit(benchmark::kMillisecond)->UseRealTime();

void CopyOwnHandles(benchmark::State& state)
{
    std::vector<CDirRefTable> lists(kThreads);
    for (CDirRefTable& list : lists) {
        for (LONG id = 0; id < 256; ++id)
            list.Append(cataloguetest::MakeFakeEntry(id));
    }
    for (auto _ : state)
        RunThreads(lists);
    state.SetItemsProcessed(state.iterations() * kCopies);
}
BENCHMARK(CopyOwnHandles)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
