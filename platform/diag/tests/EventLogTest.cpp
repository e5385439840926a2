#include "platform/diag/EventLog.h"

#include "platform/diag/tests/ProbeRunner.h"

#include <gtest/gtest.h>

#include <thread>
#include <unistd.h>

namespace {

using diag::EventRecord;
using diag::EventType;

// Puts a recording sink in place for one test and the previous sink back after.
class EventLogTest : public ::testing::Test {
protected:
    void SetUp() override { m_previous = diag::SetEventLogSink(m_recorder); }
    void TearDown() override { diag::SetEventLogSink(m_previous); }

    std::shared_ptr<diag::RecordingEventLogSink> m_recorder = std::make_shared<diag::RecordingEventLogSink>();
    std::shared_ptr<diag::EventLogSink> m_previous;
};

TEST_F(EventLogTest, RecordsTypeSourceAndTextOfEachReport)
{
    diag::ReportEvent(EventType::Error, u"ThreadLib", u"ThreadLib::Thread Exception::Scanner");
    diag::ReportEvent(EventType::Information, u"Melvish", u"caf\u00e9 \U0001F600");
    const std::vector<EventRecord> expected = {
        {EventType::Error, u"ThreadLib", u"ThreadLib::Thread Exception::Scanner"},
        {EventType::Information, u"Melvish", u"caf\u00e9 \U0001F600"},
    };
    EXPECT_EQ(m_recorder->Events(), expected);
}

TEST_F(EventLogTest, ReplacingTheSinkReturnsTheOneInPlaceAndNullDiscards)
{
    EXPECT_EQ(diag::SetEventLogSink(nullptr), m_recorder);
    diag::ReportEvent(EventType::Error, u"ThreadLib", u"lost on purpose");
    EXPECT_EQ(diag::SetEventLogSink(m_recorder), nullptr);
    EXPECT_TRUE(m_recorder->Events().empty());
}

TEST_F(EventLogTest, ReportsFromManyThreadsAllArrive)
{
    constexpr int kThreads = 8;
    constexpr int kEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < kEach; ++i)
                diag::ReportEvent(EventType::Warning, u"ThreadLib", u"busy");
        });
    // Swapping sinks while reports run must neither crash nor lose the sink in use.
    auto other = std::make_shared<diag::RecordingEventLogSink>();
    diag::SetEventLogSink(other);
    diag::SetEventLogSink(m_recorder);
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(m_recorder->Events().size() + other->Events().size(), std::size_t{kThreads * kEach});
}

// The syslog sink runs in its own process: openlog is process-wide state, and
// its echo on standard error shows exactly what syslog was handed.
TEST(EventLogSyslog, PassesSourceAndTextThroughLiterally)
{
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"plain", "ThreadLib::Thread Exception::Scanner"},
        {"format directives stay text", "100% done %s %n %x"},
        {"UTF-8", "caf\xC3\xA9 \xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        const ProbeResult r = RunProbe({"syslog", "ThreadLib", c.text}, {});
        EXPECT_EQ(r.exitCode, 0) << c.what;
        EXPECT_NE(r.errorOutput.find("ThreadLib["), std::string::npos) << c.what << ": " << r.errorOutput;
        EXPECT_NE(r.errorOutput.find(": " + c.text + "\n"), std::string::npos) << c.what << ": " << r.errorOutput;
    }
}

} // namespace
