// Listing a folder of 10,000 files into entries through the folder-root
// registry, beside `ls -f` reading the same folder in the same run (its
// process start included, as a user would run it).

#include "catalogue/data/DataManager.h"
#include "catalogue/entries/DirRefTable.h"
#include "platform/text/Utf.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace stdfs = std::filesystem;

constexpr int kFileCount = 10000;

// The folder, made once for the whole run.
const stdfs::path& TestFolder()
{
    static const stdfs::path folder = [] {
        std::string pattern = (stdfs::temp_directory_path() / "korvane-listing-bench-XXXXXX").string();
        const stdfs::path path = ::mkdtemp(pattern.data()) ? pattern : std::string();
        for (int i = 0; i < kFileCount; ++i)
            std::ofstream(path / ("IMG_" + std::to_string(10000 + i) + ".JPG")) << "x";
        std::atexit([] { stdfs::remove_all(TestFolder()); });
        return path;
    }();
    return folder;
}

// Every listing makes its entries afresh: the previous table let them go.
void ListIntoNewEntries(benchmark::State& state)
{
    CDataManager manager;
    manager.CreateFolderRootRegistry();
    const CString path(text::ToUtf16(TestFolder().string()));
    for (auto _ : state) {
        CDirRefTable listed;
        manager.BrowsePath(path, listed, true);
        if (listed.GetCount() != kFileCount)
            state.SkipWithError("listing incomplete");
    }
    state.SetItemsProcessed(state.iterations() * kFileCount);
}
BENCHMARK(ListIntoNewEntries)->Unit(benchmark::kMillisecond);

// The entries of the folder are held by a view: listings find them cached.
void ListIntoHeldEntries(benchmark::State& state)
{
    CDataManager manager;
    manager.CreateFolderRootRegistry();
    const CString path(text::ToUtf16(TestFolder().string()));
    CDirRefTable held;
    manager.BrowsePath(path, held, true);
    for (auto _ : state) {
        CDirRefTable listed;
        manager.BrowsePath(path, listed, true);
        benchmark::DoNotOptimize(listed.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * kFileCount);
}
BENCHMARK(ListIntoHeldEntries)->Unit(benchmark::kMillisecond);

void ListWithLsF(benchmark::State& state)
{
    const std::string command = "ls -f '" + TestFolder().string() + "' > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("ls failed");
    }
    state.SetItemsProcessed(state.iterations() * kFileCount);
}
BENCHMARK(ListWithLsF)->Unit(benchmark::kMillisecond);

} // namespace
