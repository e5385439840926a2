#include "platform/diag/DebugOutput.h"

#include "platform/diag/tests/ProbeRunner.h"

#include <gtest/gtest.h>

namespace {

class DebugOutputTest : public ::testing::Test {
protected:
    void SetUp() override { m_previous = diag::SetTraceSink(m_recorder); }
    void TearDown() override { diag::SetTraceSink(m_previous); }

    std::shared_ptr<diag::RecordingTraceSink> m_recorder = std::make_shared<diag::RecordingTraceSink>();
    std::shared_ptr<diag::TraceSink> m_previous;
};

TEST_F(DebugOutputTest, WideAndNarrowTracesArriveAsUtf8)
{
    OutputDebugStringW(u"PIM: Loading caf\u00e9 \U0001F600\n");
    OutputDebugStringA("Startup complete.");
    OutputDebugStringW(nullptr);
    OutputDebugStringA(nullptr);
    const std::vector<std::string> expected = {
        "PIM: Loading caf\xC3\xA9 \xF0\x9F\x98\x80\n",
        "Startup complete.",
    };
    EXPECT_EQ(m_recorder->Traces(), expected);
}

TEST_F(DebugOutputTest, NullSinkSwitchesTracingOff)
{
    EXPECT_EQ(diag::SetTraceSink(nullptr), m_recorder);
    OutputDebugStringA("nobody hears this");
    diag::SetTraceSink(m_recorder);
    OutputDebugStringA("heard");
    EXPECT_EQ(m_recorder->Traces(), std::vector<std::string>{"heard"});
}

// The switch is read by a fresh process, so each setting runs the probe.
TEST(DebugOutputDefault, StandardErrorUnlessSwitchedOffByEnvironment)
{
    const std::string both = "narrow trace\nwide trace \xC3\xA9\n";
    const struct {
        std::vector<std::string> environment;
        std::string expected;
    } cases[] = {
        {{}, both},
        {{"KORVANE_TRACE=1"}, both},
        {{"KORVANE_TRACE="}, both},
        {{"KORVANE_TRACE=0"}, ""},
    };
    for (const auto& c : cases) {
        const ProbeResult r = RunProbe({"trace"}, c.environment);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.errorOutput, c.expected) << (c.environment.empty() ? "unset" : c.environment[0]);
    }
}

} // namespace
