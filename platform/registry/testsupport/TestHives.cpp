#include "platform/registry/testsupport/TestHives.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace regtest {

TestHives::TestHives(const std::string& name)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
        return;
    m_folder = pattern;
    setenv("KORVANE_USER_REGISTRY", UserHive().c_str(), 1);
    setenv("KORVANE_MACHINE_REGISTRY", MachineHive().c_str(), 1);
}

TestHives::~TestHives()
{
    if (!IsValid())
        return;
    unsetenv("KORVANE_USER_REGISTRY");
    unsetenv("KORVANE_MACHINE_REGISTRY");
    RemoveTree(m_folder);
}

void RemoveTree(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(path, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_directory(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(path, ec);
}

} // namespace regtest
