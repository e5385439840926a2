#include "core/ipc/PeerProcesses.h"

#include <gtest/gtest.h>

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

} // namespace
