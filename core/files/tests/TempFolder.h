#pragma once
// A fresh folder per test, removed afterwards, and small file helpers.

#include "platform/text/Utf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        m_root = std::filesystem::path(::testing::TempDir()) / ("core-files-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root);
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::permissions(m_root, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_root, ignored);
    }

    std::filesystem::path Path(const std::string& relative) const { return m_root / relative; }
    std::u16string WidePath(const std::string& relative) const { return text::ToUtf16(Path(relative).string()); }
    const std::filesystem::path& Root() const { return m_root; }

    static void Write(const std::filesystem::path& file, const std::string& content)
    {
        std::ofstream out(file, std::ios::binary);
        out << content;
    }
    static std::string Read(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }

private:
    std::filesystem::path m_root;
};
