#include "platform/text/testsupport/CommaLocale.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace text::testsupport {
namespace {

namespace fs = std::filesystem;

constexpr const char* kName = "de_DE.UTF-8";

// Compiles the locale sources with the C library's own tool; an argument vector
// keeps the cache path out of any shell.
bool RunLocaledef(const fs::path& target)
{
    const std::string out = target.string();
    const char* argv[] = {"localedef", "-i", "de_DE", "-f", "UTF-8", out.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "localedef", &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    // localedef warns (exit 1) about details of the source files yet still writes the locale.
    return WIFEXITED(status) && WEXITSTATUS(status) <= 1 && fs::exists(target / "LC_NUMERIC");
}

// Test programs run in parallel under CTest: each compiles into a private
// folder and renames the result into place, so readers never see half a locale.
bool EnsureCached(const fs::path& cache)
{
    const fs::path final = cache / kName;
    std::error_code ec;
    if (fs::exists(final / "LC_NUMERIC", ec))
        return true;
    const fs::path scratch = cache / ("building-" + std::to_string(getpid()));
    fs::create_directories(scratch, ec);
    const bool built = RunLocaledef(scratch / kName);
    if (built)
        fs::rename(scratch / kName, final, ec); // losing the race to another process is fine
    fs::remove_all(scratch, ec);
    return fs::exists(final / "LC_NUMERIC", ec);
}

bool Prepare()
{
    if (std::setlocale(LC_ALL, kName) != nullptr) {
        std::setlocale(LC_ALL, "C");
        return true;
    }
    const fs::path cache = KORVANE_TEST_LOCALE_CACHE;
    if (!EnsureCached(cache))
        return false;
    setenv("LOCPATH", cache.c_str(), 1);
    const bool usable = std::setlocale(LC_ALL, kName) != nullptr;
    std::setlocale(LC_ALL, "C");
    return usable;
}

} // namespace

bool PrepareCommaLocale()
{
    static std::once_flag once;
    static bool prepared = false;
    std::call_once(once, [] { prepared = Prepare(); });
    return prepared;
}

const char* CommaLocaleName() { return kName; }

CommaLocale::CommaLocale()
{
    if (PrepareCommaLocale())
        std::setlocale(LC_ALL, kName);
}

CommaLocale::~CommaLocale() { std::setlocale(LC_ALL, "C"); }

bool CommaLocale::Active() { return *std::localeconv()->decimal_point == ','; }

} // namespace text::testsupport
