#include "core/ipc/PeerProcesses.h"

#include "platform/process/tests/ProcessTestSupport.h"
#include "platform/text/Utf.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace {

SYSTEMTIME At(WORD hour, WORD minute, WORD second, WORD ms = 0)
{
    return SYSTEMTIME{2024, 6, 0, 30, hour, minute, second, ms};
}

TEST(Liveness, WithinTheWindowUpToItsLastInstant)
{
    struct Case {
        const char* what;
        SYSTEMTIME start;
        SYSTEMTIME now;
        bool within;
    };
    const std::vector<Case> cases = {
        {"unset start", SYSTEMTIME{}, At(12, 0, 0), true},
        {"same instant", At(12, 0, 0), At(12, 0, 0), true},
        {"exactly two minutes", At(12, 0, 0), At(12, 2, 0), true},
        {"one millisecond more", At(12, 0, 0), At(12, 2, 0, 1), false},
        {"across midnight", SYSTEMTIME{2024, 6, 0, 30, 23, 59, 30, 0}, SYSTEMTIME{2024, 7, 0, 1, 0, 1, 0, 0}, true},
        {"now before start", At(12, 0, 0), At(11, 0, 0), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsWithinMinutes(2, c.start, c.now), c.within) << c.what;
}

TEST(PeerLookup, OwnProgramIsFoundAndUnknownNamesAreNot)
{
    EXPECT_NE(FindProcessByExeName(u"core_ipc_tests"), 0u);
    EXPECT_NE(FindProcessByExeName(u"CORE_IPC_TESTS.EXE"), 0u) << "case and .exe do not matter";
    EXPECT_EQ(FindProcessByExeName(u"no-such-program-here"), 0u);
    EXPECT_EQ(FindProcessByExeName(u""), 0u);
    EXPECT_FALSE(TerminateProcessByExeName(u"no-such-program-here", 100));
    EXPECT_FALSE(StartPeerProgram(u"no-such-program-here", {}));
}

// Anyone may run a program called like our peer from another folder: it is
// neither taken for the peer nor ended. It starts first, so it has the lower id.
TEST(PeerLookup, ANamesakeInAnotherFolderIsNeitherFoundNorEnded)
{
    const std::u16string name = text::ToUtf16("core_ipc_namesake" + std::to_string(getpid()));
    proctest::TempFolder temp;
    proctest::ChildGuard stranger, peer;
    ASSERT_NO_FATAL_FAILURE(
        proctest::StartHeld(proctest::CopyHelper(temp.Path(), text::ToUtf8(name)), temp / "stranger", stranger));
    EXPECT_EQ(FindProcessByExeName(name.c_str()), 0u);
    EXPECT_FALSE(TerminateProcessByExeName(name.c_str(), 100));

    const proctest::OwnFolderCopy own(text::ToUtf8(name));
    ASSERT_NO_FATAL_FAILURE(proctest::StartHeld(own.Path(), temp / "peer", peer));
    EXPECT_EQ(FindProcessByExeName(name.c_str()), static_cast<DWORD>(peer->Id()));
    EXPECT_TRUE(TerminateProcessByExeName(name.c_str(), 1000));
    EXPECT_EQ(peer->ExitCode(), 128u + SIGTERM);
    EXPECT_EQ(stranger->ExitCode(), std::nullopt) << "the namesake still runs";
}

} // namespace
