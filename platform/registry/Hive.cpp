#include "platform/registry/Hive.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace reg {

namespace {

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string HomeFolder()
{
    if (std::string home = Env("HOME"); !home.empty())
        return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return "/";
}

std::string UserConfigFolder()
{
    // The XDG rules ignore a relative XDG_CONFIG_HOME.
    if (std::string config = Env("XDG_CONFIG_HOME"); !config.empty() && config[0] == '/')
        return config;
    return HomeFolder() + "/.config";
}

} // namespace

Hive HiveFor(HiveId id)
{
    if (id == HiveId::CurrentUser) {
        std::string root = Env("KORVANE_USER_REGISTRY");
        if (root.empty())
            root = UserConfigFolder() + "/vantix-korvane/registry";
        return Hive{root, 0700, 0600};
    }
    std::string root = Env("KORVANE_MACHINE_REGISTRY");
    if (root.empty())
        root = "/var/lib/vantix-korvane/registry";
    // Every user reads the machine's settings; only the administrator writes them.
    return Hive{root, 0755, 0644};
}

} // namespace reg
