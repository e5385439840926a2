#include "core/diagnostics/DebugTrace.h"
#include "core/diagnostics/DeltaTimer.h"
#include "core/diagnostics/LastErrorText.h"

#include "platform/diag/DebugOutput.h"
#include "platform/sync/LastError.h"
#include "platform/ui/dlg/MessageBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// The line with each padded number field (the blanks and digits after ": "
// or "(") turned into underscores.
std::string Shape(const std::string& line)
{
    std::string shape = line;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        if (shape[i] < '0' || shape[i] > '9')
            continue;
        std::size_t start = i;
        while (start > 1 && shape[start - 1] == ' ' && shape[start - 2] != ':')
            --start;
        for (std::size_t j = start; j <= i; ++j)
            shape[j] = '_';
    }
    return shape;
}

// Every test here reads what reached the debugger output.
class TraceTest : public ::testing::Test {
protected:
    void SetUp() override { m_previous = diag::SetTraceSink(m_sink); }
    void TearDown() override { diag::SetTraceSink(m_previous); }
    std::vector<std::string> Traces() const { return m_sink->Traces(); }

private:
    std::shared_ptr<diag::RecordingTraceSink> m_sink = std::make_shared<diag::RecordingTraceSink>();
    std::shared_ptr<diag::TraceSink> m_previous;
};

TEST_F(TraceTest, FormatsWideAndNarrowTraces)
{
    DebugTrace(u"%s: %d x %d\n", u"Größe", 640, 480);
    DebugTrace("CDIBFactory::GetDIB: DIB allocation failed (%d x %d x %d BPP - %d KB)\n", 100, 50, 24, 15);
    EXPECT_EQ(Traces(), (std::vector<std::string>{"Größe: 640 x 480\n",
                                                  "CDIBFactory::GetDIB: DIB allocation failed (100 x 50 x 24 BPP - 15 KB)\n"}));
}

TEST_F(TraceTest, LongTraceIsCutAtTheLimit)
{
    const std::u16string longText(kDebugTraceLimit + 500, u'x');
    DebugTrace(u"%s!", longText);
    ASSERT_EQ(Traces().size(), 1u);
    EXPECT_EQ(Traces()[0], std::string(kDebugTraceLimit, 'x'));
}

TEST_F(TraceTest, TraceLastErrorAppendsTheErrorTextAndKeepsTheCode)
{
    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_EQ(TraceLastError(u"Opening %s", u"a.jpg"), 1);
    ASSERT_EQ(Traces().size(), 1u);
    EXPECT_EQ(Traces()[0].rfind("Opening a.jpg : ", 0), 0u) << Traces()[0];
    EXPECT_GT(Traces()[0].size(), std::string("Opening a.jpg : ").size());
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST_F(TraceTest, DeltaTimerLineShapes)
{
    {
        DeltaTimer unnamed;
        unnamed.Trace();
        unnamed.Trace(u"step", true, true);
        DeltaTimer named(u"Load");
        named.Trace(u"decode");
        named.Trace(nullptr, true);
    }
    const auto traces = Traces();
    ASSERT_EQ(traces.size(), 5u); // the unnamed timer writes nothing when it ends
    // Each millisecond count fills a field of five places, right-aligned.
    const std::vector<std::string> shapes{"DeltaTimer: _____ ms\n", "DeltaTimer (step): _____ ms (_____ ms)\n",
                                          "Load (decode): _____ ms\n", "Load: _____ ms (_____ ms)\n",
                                          "Load: _____ ms\n"};
    for (std::size_t i = 0; i < shapes.size(); ++i)
        EXPECT_EQ(Shape(traces[i]), shapes[i]) << traces[i];
}

TEST_F(TraceTest, DeltaTimerMeasuresElapsedTime)
{
    DeltaTimer timer(nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_GE(timer.SecondsSinceStart(), 0.029f);
    timer.MarkLap();
    EXPECT_LT(timer.SecondsSinceLap(), timer.SecondsSinceStart());
    timer.Restart();
    EXPECT_LT(timer.SecondsSinceStart(), 0.029f);
}

TEST(LastErrorText, ShowsTheTextOfTheLastErrorAndKeepsIt)
{
    std::vector<ui::MessageBoxRequest> shown;
    ui::SetMessageBoxSink([&](const ui::MessageBoxRequest& r) {
        shown.push_back(r);
        return 1;
    });
    SetLastError(ERROR_PATH_NOT_FOUND);
    CString text;
    EXPECT_EQ(GetLastErrorText(text), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(ShowLastErrorMessage(nullptr, u"New Folder Failed"), 1);
    ui::SetMessageBoxSink(nullptr);

    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, u"New Folder Failed");
    EXPECT_EQ(shown[0].text, std::u16string(text.GetString()));
    EXPECT_EQ(shown[0].flags & ui::MB_ICONMASK, ui::MB_ICONINFORMATION);
    EXPECT_FALSE(text.IsEmpty());
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

} // namespace
