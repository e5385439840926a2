// Look-ups in the record tables: run with build/<folder>/bin/bench_core. Every
// column is hashed, so a look-up by any column touches one bucket; the service
// worker tables use a handful of buckets, the connection pools a few
// thousand, and the form without a count 1999.
#include "core/records/RecordTable.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

FieldRecord WorkerRow(DWORD threadId)
{
    FieldRecord row(4);
    const DWORD twice = threadId * 2;
    const void* pointer = &row;
    row.SetField(0, ByteBuffer(&threadId, sizeof threadId));
    row.SetField(1, ByteBuffer(&twice, sizeof twice));
    row.SetField(2, ByteBuffer(&twice, sizeof twice));
    row.SetField(3, ByteBuffer(&pointer, sizeof pointer));
    return row;
}

void FindByFirstColumn(benchmark::State& state)
{
    const auto rows = static_cast<DWORD>(state.range(0));
    const auto buckets = static_cast<DWORD>(state.range(1));
    RecordTable table(4, buckets);
    for (DWORD id = 0; id < rows; ++id)
        table.Insert(WorkerRow(1000 + id * 8));
    DWORD next = 0;
    for (auto _ : state) {
        const DWORD id = 1000 + (next++ % rows) * 8;
        benchmark::DoNotOptimize(table.Find(0, ByteBuffer(&id, sizeof id)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FindByFirstColumn)->Args({20, 7})->Args({1000, 1999})->Args({10000, 4999})->Args({10000, 7});

void InsertAndTake(benchmark::State& state)
{
    RecordTable table(4, 1999);
    for (DWORD id = 0; id < 1000; ++id)
        table.Insert(WorkerRow(id));
    DWORD id = 5000;
    for (auto _ : state) {
        table.Insert(WorkerRow(id));
        benchmark::DoNotOptimize(table.Take(0, ByteBuffer(&id, sizeof id)));
        ++id;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(InsertAndTake);

void ConcurrentFinds(benchmark::State& state)
{
    static RecordTable table(4, 1999);
    if (state.thread_index() == 0 && table.GetRowCount() == 0) {
        for (DWORD id = 0; id < 1000; ++id)
            table.Insert(WorkerRow(id));
    }
    DWORD next = static_cast<DWORD>(state.thread_index());
    for (auto _ : state) {
        const DWORD id = next++ % 1000;
        benchmark::DoNotOptimize(table.Find(0, ByteBuffer(&id, sizeof id)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ConcurrentFinds)->Threads(1)->Threads(4);

} // namespace
