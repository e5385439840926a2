#pragma once
// Which plug-in files may be registered: the newest of the files of one name in
// the plug-in folders, never a refused build, and only files that nobody but
// their owner (root or the running user) can change. A module is code that runs
// in the program; a file that another user or a download could have replaced is
// not loaded.

#include <map>
#include <string>
#include <vector>

namespace plugins {

// The file names (compared without regard to case) that give a plug-in file a role.
struct PlugInRoles {
    std::string standardDecoder = "qelstd.apl";
    std::string rawDecoder = "qelraw.apl";
    std::string dngEncoder;
    std::string cabArchive;
    std::string pictureSender;
    std::string mediaDecoder;
    std::string postScriptDecoder;
};

bool SameFileName(const std::string& a, const std::string& b);
std::string FileNameOf(const std::string& path);

// True for a folder, or a regular file that is not a symbolic link, owned by root
// or the running user and writable by no one else.
bool IsTrustedPlugInPath(const std::string& path);

// Enters every trusted file of `folders` matching `pattern` ("*.apl", or a bare
// file name; case-insensitive) into `newest`, keyed by the lower-cased file
// name, keeping the file with the newest version per name (the first found on a tie).
void CollectNewestPlugInFiles(const std::vector<std::string>& folders, std::map<std::string, std::string>& newest,
                              const std::string& pattern);

// The cab archive plug-in file of a refused build (1.1 with build 0).
bool IsRefusedCabPlugInFile(const std::string& path, const PlugInRoles& roles);

} // namespace plugins
