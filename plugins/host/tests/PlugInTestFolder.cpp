#include "plugins/host/tests/PlugInTestFolder.h"

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace plugintest {

IDP_Source MemorySource::Record() const
{
    IDP_Source record{};
    record.flags = m_path.empty() ? IDP_SOURCE_NOT_A_FILE : 0;
    record.data = m_bytes.data();
    record.size = static_cast<std::uint32_t>(m_bytes.size());
    return record;
}

void PlugInTestFolder::SetUp()
{
    m_hives = std::make_unique<regtest::TestHives>("korvane-plugins");
    ASSERT_TRUE(m_hives->IsValid());
    m_program = m_hives->Folder() + "/program";
    m_plugIns = m_program + "/PlugIns";
    std::filesystem::create_directories(m_plugIns);
    ::chmod(m_program.c_str(), 0755);
    ::chmod(m_plugIns.c_str(), 0755);
    m_journal = m_hives->Folder() + "/crash.journal";
    m_log = m_hives->Folder() + "/fixture.log";
    ::setenv("FIXTURE_LOG", m_log.c_str(), 1);
    ::unsetenv("FIXTURE_ERROR_OUTCOME");
    m_appInfo = {};
    m_appInfo.productName = "Korvane Test";
    m_appInfo.programFolder = m_program;
    m_appInfo.crashJournal = m_journal;
}

void PlugInTestFolder::TearDown()
{
    ::unsetenv("FIXTURE_LOG");
    m_hives.reset();
}

std::string PlugInTestFolder::Install(const std::string& fixture, const std::string& name, const std::string& folder)
{
    const std::string target = (folder.empty() ? m_plugIns : folder) + "/" + (name.empty() ? fixture + ".apl" : name);
    std::filesystem::create_directories(std::filesystem::path(target).parent_path());
    std::filesystem::copy_file(std::string(FIXTURE_DIR) + "/" + fixture + ".apl", target,
                               std::filesystem::copy_options::overwrite_existing);
    ::chmod(target.c_str(), 0644);
    return target;
}

std::unique_ptr<plugins::CPlugInManager> PlugInTestFolder::StartManager(bool scan)
{
    auto manager = std::make_unique<plugins::CPlugInManager>();
    manager->Init(m_appInfo, true);
    if (scan)
        manager->ScanFolders(0xFFFFFFFFu);
    return manager;
}

std::vector<std::string> PlugInTestFolder::LogLines() const
{
    std::vector<std::string> lines;
    std::ifstream file(m_log);
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

void* PlugInTestFolder::FixtureSymbol(const std::string& path, const char* name) const
{
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    return module ? ::dlsym(module, name) : nullptr;
}

} // namespace plugintest
