// Growth of the core tables: run with build/<folder>/bin/bench_core. Tables
// grow by 64 slots or half their size, whichever is more, so appending stays
// linear; a vector shows what doubling costs for comparison.
#include "core/containers/Table.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

struct TaggedItem {
    WORD tag;
};

std::vector<TaggedItem> MakeItems(std::size_t count)
{
    std::vector<TaggedItem> items(count);
    std::uint32_t seed = 12345;
    for (TaggedItem& item : items) {
        seed = seed * 1664525u + 1013904223u;
        item.tag = static_cast<WORD>(seed >> 16);
    }
    return items;
}

void TableAppend(benchmark::State& state)
{
    std::vector<TaggedItem> items = MakeItems(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        Table<TaggedItem> table;
        for (TaggedItem& item : items)
            table.Append(&item);
        benchmark::DoNotOptimize(table.GetData());
    }
    state.SetComplexityN(state.range(0));
}

void VectorPushBack(benchmark::State& state)
{
    std::vector<TaggedItem> items = MakeItems(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::vector<TaggedItem*> table;
        for (TaggedItem& item : items)
            table.push_back(&item);
        benchmark::DoNotOptimize(table.data());
    }
    state.SetComplexityN(state.range(0));
}

// Metadata item lists are built this way, one tag at a time.
void TableInsertSorted(benchmark::State& state)
{
    std::vector<TaggedItem> items = MakeItems(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        Table<TaggedItem> table;
        for (TaggedItem& item : items)
            table.InsertSorted(&item);
        benchmark::DoNotOptimize(table.GetData());
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(TableAppend)->RangeMultiplier(4)->Range(32, 1 << 16)->Complexity();
BENCHMARK(VectorPushBack)->RangeMultiplier(4)->Range(32, 1 << 16)->Complexity();
BENCHMARK(TableInsertSorted)->RangeMultiplier(4)->Range(32, 1 << 12)->Complexity();
