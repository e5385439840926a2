// Reads, writes and enumeration of one key of the current user's hive, which
// lives in a temporary folder for the run (on the disk of that folder: every
// write is synced before it replaces the values file).

#include "platform/registry/Registry.h"
#include "platform/registry/testsupport/TestHives.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

const regtest::TestHives g_hives("bench-registry");

constexpr int kValues = 20;
constexpr int kSubKeys = 50;

std::u16string Numbered(const char16_t* prefix, int i)
{
    return prefix + std::u16string(1, char16_t(u'A' + i / 26)) + std::u16string(1, char16_t(u'A' + i % 26));
}

HKEY BenchKey()
{
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Qel Systems\\Bench", 0, nullptr, REG_OPTION_NON_VOLATILE,
                    KEY_ALL_ACCESS, nullptr, &key, nullptr);
    return key;
}

// A key with the values and sub-keys that the benchmarks read and enumerate.
HKEY FilledKey()
{
    static const bool filled = [] {
        HKEY key = BenchKey();
        for (int i = 0; i < kValues; ++i) {
            const DWORD value = DWORD(i);
            RegSetValueExW(key, Numbered(u"Value", i).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                           sizeof value);
        }
        for (int i = 0; i < kSubKeys; ++i) {
            HKEY sub = nullptr;
            RegCreateKeyExW(key, Numbered(u"Sub", i).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ, nullptr,
                            &sub, nullptr);
            RegCloseKey(sub);
        }
        RegCloseKey(key);
        return true;
    }();
    (void)filled;
    return BenchKey();
}

const std::u16string kText = u"C:\\Users\\Someone\\Pictures\\Holidays 2023";

void SetDwordValue(benchmark::State& state)
{
    HKEY key = FilledKey();
    DWORD value = 0;
    for (auto _ : state) {
        ++value;
        benchmark::DoNotOptimize(
            RegSetValueExW(key, u"Counter", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value));
    }
    RegCloseKey(key);
}
BENCHMARK(SetDwordValue);

void SetStringValue(benchmark::State& state)
{
    HKEY key = FilledKey();
    const DWORD bytes = DWORD((kText.size() + 1) * sizeof(char16_t));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            RegSetValueExW(key, u"Folder", 0, REG_SZ, reinterpret_cast<const BYTE*>(kText.c_str()), bytes));
    RegCloseKey(key);
}
BENCHMARK(SetStringValue);

void QueryDwordValue(benchmark::State& state)
{
    HKEY key = FilledKey();
    for (auto _ : state) {
        DWORD value = 0, size = sizeof value;
        benchmark::DoNotOptimize(
            RegQueryValueExW(key, u"valuean", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size));
    }
    RegCloseKey(key);
}
BENCHMARK(QueryDwordValue);

void QueryStringValue(benchmark::State& state)
{
    HKEY key = FilledKey();
    const DWORD bytes = DWORD((kText.size() + 1) * sizeof(char16_t));
    RegSetValueExW(key, u"Folder", 0, REG_SZ, reinterpret_cast<const BYTE*>(kText.c_str()), bytes);
    for (auto _ : state) {
        // The usual pair: the size first, then the data.
        DWORD size = 0;
        RegQueryValueExW(key, u"folder", nullptr, nullptr, nullptr, &size);
        std::u16string text(size / sizeof(char16_t), u'\0');
        benchmark::DoNotOptimize(
            RegQueryValueExW(key, u"folder", nullptr, nullptr, reinterpret_cast<BYTE*>(text.data()), &size));
    }
    RegCloseKey(key);
}
BENCHMARK(QueryStringValue);

void EnumerateValues(benchmark::State& state)
{
    HKEY key = FilledKey();
    for (auto _ : state) {
        WCHAR name[256];
        for (DWORD i = 0;; ++i) {
            DWORD chars = 256;
            if (RegEnumValueW(key, i, name, &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
        }
    }
    RegCloseKey(key);
}
BENCHMARK(EnumerateValues);

void EnumerateSubKeys(benchmark::State& state)
{
    HKEY key = FilledKey();
    for (auto _ : state) {
        WCHAR name[256];
        for (DWORD i = 0;; ++i) {
            DWORD chars = 256;
            if (RegEnumKeyExW(key, i, name, &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
        }
    }
    RegCloseKey(key);
}
BENCHMARK(EnumerateSubKeys);

// Argument 0: the path spelled as the keys were made; 1: spelled in other case,
// so that each level is looked for among its sub-keys.
void OpenNestedKey(benchmark::State& state)
{
    FilledKey();
    const char16_t* path = state.range(0) == 0 ? u"Software\\Qel Systems\\Bench\\SubBZ"
                                               : u"software\\qel systems\\bench\\subbz";
    for (auto _ : state) {
        HKEY key = nullptr;
        benchmark::DoNotOptimize(RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key));
        RegCloseKey(key);
    }
}
BENCHMARK(OpenNestedKey)->Arg(0)->Arg(1);

} // namespace
