#pragma once
// A private registry in a temporary folder for the duration of a test.

#include "platform/registry/testsupport/TestHives.h"
#include "platform/ui/testkit/UiTest.h"

#include <optional>

class RegistryUiTest : public ui::test::UiTest {
protected:
    void SetUp() override
    {
        m_hives.emplace("korvane-windows");
        ASSERT_TRUE(m_hives->IsValid());
    }
    void TearDown() override
    {
        ui::test::UiTest::TearDown();
        m_hives.reset();
    }

private:
    std::optional<regtest::TestHives> m_hives;
};
