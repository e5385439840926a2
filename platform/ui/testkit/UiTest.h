#pragma once
// Fixture for window tests on the offscreen platform: one application object
// per test program, fixed font and palette so sizes and colours do not depend
// on the machine, a window call off the UI thread fails the running test, and
// helpers to let queued work run.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace ui::test {

class UiTest : public ::testing::Test {
public:
    static void SetUpTestSuite();

protected:
    void TearDown() override;
};

// Runs the event loop until pred holds or `limit` passed; returns pred().
bool WaitFor(const std::function<bool()>& pred, std::chrono::milliseconds limit = std::chrono::seconds(10));
// Runs everything that is queued now (posted messages, deferred deletes).
void Drain();

} // namespace ui::test
