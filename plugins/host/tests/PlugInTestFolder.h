#pragma once
// A program folder with its "PlugIns" folder, a settings store and a crash
// journal of its own for one test; fixture modules are copied in by name.

#include "platform/registry/testsupport/TestHives.h"
#include "plugins/host/PlugInManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace plugintest {

class MemorySource final : public plugins::ImageSource {
public:
    MemorySource(std::string path, std::string bytes) : m_path(std::move(path)), m_bytes(std::move(bytes)) {}
    std::string Path() const override { return m_path; }
    IDP_Source Record() const override;

private:
    std::string m_path;
    std::string m_bytes;
};

class PlugInTestFolder : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies fixture `fixture`.apl into `folder` (default: the PlugIns folder) as `name`.
    std::string Install(const std::string& fixture, const std::string& name = {}, const std::string& folder = {});
    // A manager initialised on the folder, as the programs start it.
    std::unique_ptr<plugins::CPlugInManager> StartManager(bool scan = true);
    // Lines the fixture modules wrote to their log.
    std::vector<std::string> LogLines() const;
    // A function a loaded fixture module exports for tests.
    void* FixtureSymbol(const std::string& path, const char* name) const;

    std::string m_program;
    std::string m_plugIns;
    std::string m_journal;
    std::string m_log;
    plugins::PlugInAppInfo m_appInfo;

private:
    std::unique_ptr<regtest::TestHives> m_hives;
};

} // namespace plugintest
