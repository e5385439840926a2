// The formatter against the C library for the formats the program uses most:
// run with build/<folder>/bin/bench_text.
#include "platform/text/CString.h"
#include "platform/text/Format.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>

namespace {

void KorvaneInteger(benchmark::State& state)
{
    char buf[64];
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(text::FormatTo(buf, sizeof buf, "%d", ++i));
}

void SnprintfInteger(benchmark::State& state)
{
    char buf[64];
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(std::snprintf(buf, sizeof buf, "%d", ++i));
}

void KorvaneKeyName(benchmark::State& state)
{
    WCHAR buf[64];
    unsigned i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(text::FormatTo(buf, 64, u"%s-%08x", u"Catalogue", ++i));
}

void SwprintfKeyName(benchmark::State& state)
{
    wchar_t buf[64];
    unsigned i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(std::swprintf(buf, 64, L"%ls-%08x", L"Catalogue", ++i));
}

void KorvaneReal(benchmark::State& state)
{
    char buf[64];
    double v = 0.1;
    for (auto _ : state)
        benchmark::DoNotOptimize(text::FormatTo(buf, sizeof buf, "%.12f", v += 1.0 / 3.0));
}

void SnprintfReal(benchmark::State& state)
{
    char buf[64];
    double v = 0.1;
    for (auto _ : state)
        benchmark::DoNotOptimize(std::snprintf(buf, sizeof buf, "%.12f", v += 1.0 / 3.0));
}

void KorvaneWide64(benchmark::State& state)
{
    WCHAR buf[64];
    std::int64_t v = 1LL << 40;
    for (auto _ : state) {
        ++v;
        benchmark::DoNotOptimize(text::FormatTo(buf, 64, u"%010I64d%010I64d", v, v * 3));
    }
}

void SwprintfWide64(benchmark::State& state)
{
    wchar_t buf[64];
    long long v = 1LL << 40;
    for (auto _ : state) {
        ++v;
        benchmark::DoNotOptimize(std::swprintf(buf, 64, L"%010lld%010lld", v, v * 3));
    }
}

void KorvaneCStringPath(benchmark::State& state)
{
    const CString folder(u"/home/user/Pictures/2024");
    const CString name(u"IMG_0001.JPG");
    for (auto _ : state) {
        CString path;
        path.Format(u"%s/%s", folder, name);
        benchmark::DoNotOptimize(path.GetString());
    }
}

void SwprintfPath(benchmark::State& state)
{
    const wchar_t* folder = L"/home/user/Pictures/2024";
    const wchar_t* name = L"IMG_0001.JPG";
    wchar_t buf[260];
    for (auto _ : state)
        benchmark::DoNotOptimize(std::swprintf(buf, 260, L"%ls/%ls", folder, name));
}

BENCHMARK(KorvaneInteger);
BENCHMARK(SnprintfInteger);
BENCHMARK(KorvaneKeyName);
BENCHMARK(SwprintfKeyName);
BENCHMARK(KorvaneReal);
BENCHMARK(SnprintfReal);
BENCHMARK(KorvaneWide64);
BENCHMARK(SwprintfWide64);
BENCHMARK(KorvaneCStringPath);
BENCHMARK(SwprintfPath);

} // namespace
