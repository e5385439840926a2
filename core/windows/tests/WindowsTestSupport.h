#pragma once
// A private user registry in a temporary folder for the duration of a test.

#include "platform/ui/testkit/UiTest.h"

#include <cstdlib>
#include <filesystem>
#include <string>

class RegistryUiTest : public ui::test::UiTest {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/korvane-windows-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
        setenv("KORVANE_USER_REGISTRY", (m_folder + "/user").c_str(), 1);
    }
    void TearDown() override
    {
        ui::test::UiTest::TearDown();
        unsetenv("KORVANE_USER_REGISTRY");
        std::filesystem::remove_all(m_folder);
    }

private:
    std::string m_folder;
};
