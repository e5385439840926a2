// What the file layer adds to the system calls it stands on: the sharing
// checks of every open, and the sorted, case-insensitive folder search that
// folder listings and the indexer run over every folder; and the local-time
// conversion that every listed file's three dates go through.

#include "platform/fs/FileAttributes.h"
#include "platform/fs/FileHandle.h"
#include "platform/fs/FileTime.h"
#include "platform/fs/FindFile.h"
#include "platform/text/Utf.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace stdfs = std::filesystem;

// A folder of `count` small files, removed at the end of the benchmark.
class Folder {
public:
    explicit Folder(int count)
    {
        std::string pattern = (stdfs::temp_directory_path() / "korvane-fs-bench-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data()) ? pattern : std::string();
        for (int i = 0; i < count; ++i)
            std::ofstream(m_path / ("IMG_" + std::to_string(10000 + i) + (i % 2 ? ".JPG" : ".cr2"))) << "x";
    }
    ~Folder() { stdfs::remove_all(m_path); }
    const stdfs::path& Path() const { return m_path; }

private:
    stdfs::path m_path;
};

void OpenAndClose(benchmark::State& state)
{
    Folder folder(1);
    const std::u16string path = text::ToUtf16((folder.Path() / "IMG_10000.cr2").string());
    for (auto _ : state) {
        HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        benchmark::DoNotOptimize(file);
        CloseHandle(file);
    }
}
BENCHMARK(OpenAndClose);

void PlainOpenAndClose(benchmark::State& state)
{
    Folder folder(1);
    const std::string path = (folder.Path() / "IMG_10000.cr2").string();
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        benchmark::DoNotOptimize(fd);
        ::close(fd);
    }
}
BENCHMARK(PlainOpenAndClose);

void SearchFolder(benchmark::State& state)
{
    Folder folder(static_cast<int>(state.range(0)));
    const std::u16string pattern = text::ToUtf16((folder.Path() / "*.jpg").string());
    for (auto _ : state) {
        WIN32_FIND_DATAW data;
        HANDLE find = FindFirstFileW(pattern.c_str(), &data);
        int found = find != INVALID_HANDLE_VALUE;
        while (FindNextFileW(find, &data))
            ++found;
        FindClose(find);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SearchFolder)->Arg(100)->Arg(5000);

void PlainListFolder(benchmark::State& state)
{
    Folder folder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        DIR* listing = ::opendir(folder.Path().c_str());
        int found = 0;
        while (::readdir(listing))
            ++found;
        ::closedir(listing);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PlainListFolder)->Arg(100)->Arg(5000);

void Attributes(benchmark::State& state)
{
    Folder folder(1);
    const std::u16string path = text::ToUtf16((folder.Path() / "IMG_10000.cr2").string());
    for (auto _ : state)
        benchmark::DoNotOptimize(GetFileAttributesW(path.c_str()));
}
BENCHMARK(Attributes);

// File dates spread over twenty years, so that both summer and winter offsets
// of the machine's zone are looked up.
void LocalFileTimes(benchmark::State& state)
{
    const auto count = static_cast<ULONGLONG>(state.range(0));
    const ULONGLONG first = fs::FileTimeToQuad(fs::FileTimeFromTimeT(1104537600)); // 2005-01-01
    const ULONGLONG step = 20ull * 365 * 86400 * fs::kFileTimeTicksPerSecond / count;
    for (auto _ : state) {
        ULONGLONG sum = 0;
        for (ULONGLONG i = 0; i < count; ++i) {
            const FILETIME utc = fs::QuadToFileTime(first + i * step);
            FILETIME local {};
            FileTimeToLocalFileTime(&utc, &local);
            sum += fs::FileTimeToQuad(local);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LocalFileTimes)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
