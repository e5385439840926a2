#include "plugins/host/PlugInFileSelection.h"

#include "plugins/host/FileVersionInfo.h"

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plugins {

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool Matches(const std::string& name, const std::string& pattern)
{
    if (pattern.starts_with("*.")) {
        const std::string extension = pattern.substr(1);
        return name.size() > extension.size() &&
               strcasecmp(name.c_str() + name.size() - extension.size(), extension.c_str()) == 0;
    }
    return SameFileName(name, pattern);
}

} // namespace

bool SameFileName(const std::string& a, const std::string& b)
{
    return !a.empty() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

std::string FileNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsTrustedPlugInPath(const std::string& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return false;
    if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode))
        return false;
    const bool owner = status.st_uid == 0 || status.st_uid == ::getuid();
    return owner && !(status.st_mode & (S_IWGRP | S_IWOTH));
}

void CollectNewestPlugInFiles(const std::vector<std::string>& folders, std::map<std::string, std::string>& newest,
                              const std::string& pattern)
{
    for (const std::string& folder : folders) {
        DIR* directory = ::opendir(folder.c_str());
        if (!directory)
            continue;
        std::vector<std::string> names;
        while (const dirent* entry = ::readdir(directory))
            if (Matches(entry->d_name, pattern))
                names.emplace_back(entry->d_name);
        ::closedir(directory);
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            const std::string path = folder + "/" + name;
            if (!IsTrustedPlugInPath(path))
                continue;
            const auto [found, added] = newest.emplace(Lower(name), path);
            if (!added && CompareFileVersions(path, found->second) > 0)
                found->second = path;
        }
    }
}

bool IsRefusedCabPlugInFile(const std::string& path, const PlugInRoles& roles)
{
    if (!SameFileName(FileNameOf(path), roles.cabArchive))
        return false;
    const auto version = FileVersionInfo(path).GetFileVersion();
    return version && (*version)[0] == 1 && (*version)[1] == 1 && (*version)[2] < 1;
}

} // namespace plugins
