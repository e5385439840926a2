#include "platform/process/Spawn.h"

#include "platform/process/tests/ProcessTestSupport.h"
#include "platform/text/Utf.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <pthread.h>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

using proc::ChildProcess;
using proctest::ChildGuard;
using proctest::TempFolder;

// Runs the helper to its end and gives its exit code (or nothing when it could
// not be started).
std::optional<DWORD> RunHelper(std::u16string_view program, const std::vector<std::u16string>& args)
{
    ChildGuard child;
    if (proc::Spawn(program, args, child.out()) != ERROR_SUCCESS)
        return std::nullopt;
    child->WaitForExit(INFINITE);
    return child->ExitCode();
}

std::u16string Wide(const std::string& s)
{
    return text::ToUtf16(s);
}

TEST(ProcessSpawn, ArgumentsArriveExactlyAsGiven)
{
    TempFolder temp;
    const std::string out = temp / "args";
    const std::vector<std::u16string> given = {
        u"two words",
        u"\"double quoted\"",
        u"'single quoted'",
        u"back\\slash\\",
        u"",
        u"$HOME `id` $(id); rm -rf / | cat > x &",
        u"*",
        u"tab\tand\nnewline",
        u"caf\u00e9 \U0001F600",
        u"/kill",
    };
    std::vector<std::u16string> args = {u"args", Wide(out)};
    args.insert(args.end(), given.begin(), given.end());
    ASSERT_EQ(RunHelper(u"platform_process_helper", args), 0u);

    std::string expected;
    for (const auto& g : given)
        expected += text::ToUtf8(g) + '\0';
    EXPECT_EQ(proctest::ReadFile(out), expected);
}

TEST(ProcessSpawn, ExitCodesComeBack)
{
    for (DWORD code : {0u, 1u, 9u, 42u, 255u})
        EXPECT_EQ(RunHelper(Wide(proctest::HelperPath()), {u"exit", Wide(std::to_string(code))}), code);
}

TEST(ProcessSpawn, BadRequestsAreRefusedWithAClearError)
{
    TempFolder temp;
    const std::string plain = temp / "plain";
    std::ofstream(plain) << "data";
    const std::string script = temp / "no-interpreter";
    std::ofstream(script) << "echo started by a shell\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);

    const std::u16string withNul(u"exit\0x", 6);
    const std::u16string loneSurrogate = {u'a', char16_t(0xD800), u'b'};
    const struct {
        const char* what;
        std::u16string program;
        std::vector<std::u16string> args;
        DWORD expected;
    } cases[] = {
        {"empty program", u"", {}, ERROR_INVALID_PARAMETER},
        {"NUL in program", std::u16string(u"platform_process_helper\0x", 25), {}, ERROR_INVALID_PARAMETER},
        {"NUL in an argument", u"platform_process_helper", {withNul}, ERROR_INVALID_PARAMETER},
        {"unpaired surrogate", u"platform_process_helper", {u"args", loneSurrogate}, ERROR_INVALID_PARAMETER},
        {"leaves our folder", u"../bin/platform_process_helper", {}, ERROR_BAD_PATHNAME},
        {"no PATH search", u"sh", {u"-c", u"exit 0"}, ERROR_FILE_NOT_FOUND},
        {"missing file", Wide(temp / "absent"), {}, ERROR_FILE_NOT_FOUND},
        {"not executable", Wide(plain), {}, ERROR_ACCESS_DENIED},
        {"a folder", Wide(temp.Path().string()), {}, ERROR_ACCESS_DENIED},
        {"never handed to a shell", Wide(script), {}, ERROR_BAD_EXE_FORMAT},
    };
    for (const auto& c : cases) {
        ChildProcess* child = reinterpret_cast<ChildProcess*>(&temp); // must be cleared
        EXPECT_EQ(proc::Spawn(c.program, c.args, &child), c.expected) << c.what;
        EXPECT_EQ(child, nullptr) << c.what;
    }
}

// Without care a child inherits every descriptor not marked close-on-exec, and
// with them our file locks, which would then outlive us.
TEST(ProcessSpawn, ChildInheritsOnlyTheStandardDescriptors)
{
    TempFolder temp;
    const int leaky = open((temp / "held-open").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(leaky, 3);
    const std::string out = temp / "fds";
    EXPECT_EQ(RunHelper(u"platform_process_helper", {u"fds", Wide(out)}), 0u);
    close(leaky);
    EXPECT_EQ(proctest::ReadFile(out), "0\n1\n2\n");
}

// A thread that blocks SIGTERM and ignores SIGINT passes neither on: each
// signal still ends the child.
TEST(ProcessSpawn, ChildStartsWithDefaultSignalHandling)
{
    for (int signal : {SIGTERM, SIGINT}) {
        TempFolder temp;
        const std::string ready = temp / "ready";
        ChildGuard child;
        std::thread([&] {
            sigset_t term;
            sigemptyset(&term);
            sigaddset(&term, SIGTERM);
            pthread_sigmask(SIG_BLOCK, &term, nullptr);
            const auto previous = std::signal(SIGINT, SIG_IGN);
            EXPECT_EQ(proc::Spawn(u"platform_process_helper", {u"hold", Wide(ready)}, child.out()), ERROR_SUCCESS);
            std::signal(SIGINT, previous);
        }).join();
        ASSERT_NE(child.get(), nullptr);
        ASSERT_TRUE(proctest::WaitForFile(ready));
        kill(child->Id(), signal);
        // A child that kept the signal blocked or ignored would hold on; the
        // bound only keeps such a failure from hanging the run.
        EXPECT_TRUE(child->WaitForExit(10'000)) << "signal " << signal << " did not end the child";
        EXPECT_EQ(child->ExitCode(), 128u + signal);
    }
}

// Ctrl-C in a terminal signals the foreground process group, a hang-up the
// whole session: a started program is in neither of ours.
TEST(ProcessSpawn, ChildRunsInASessionOfItsOwn)
{
    TempFolder temp;
    ChildGuard child;
    ASSERT_NO_FATAL_FAILURE(proctest::StartHeld(proctest::HelperPath(), temp / "ready", child));
    EXPECT_EQ(getsid(child->Id()), child->Id());
    EXPECT_EQ(getpgid(child->Id()), child->Id());
    EXPECT_NE(getsid(child->Id()), getsid(0));
}

TEST(ProcessSpawn, HandleWaitsUntilTheChildEnds)
{
    TempFolder temp;
    const std::string ready = temp / "ready";
    ChildProcess* child = nullptr;
    ASSERT_EQ(proc::Spawn(u"platform_process_helper", {u"hold", Wide(ready)}, &child), ERROR_SUCCESS);
    ASSERT_TRUE(proctest::WaitForFile(ready));
    EXPECT_FALSE(child->WaitForExit(0));
    EXPECT_EQ(child->ExitCode(), std::nullopt);
    // A second reference keeps the object after the first handle is closed.
    child->AddRef();
    EXPECT_TRUE(CloseHandle(child));
    kill(child->Id(), SIGKILL);
    EXPECT_TRUE(child->WaitForExit(INFINITE));
    EXPECT_EQ(child->ExitCode(), 128u + SIGKILL);
    EXPECT_TRUE(CloseHandle(child));
}

} // namespace
