#pragma once
// Where a hive lives and with which permissions its folders and files are made.

#include <string>
#include <sys/types.h>

namespace reg {

enum class HiveId { CurrentUser, LocalMachine };

struct Hive {
    std::string root;
    mode_t folderMode = 0700;
    mode_t fileMode = 0600;
};

// Reads the environment on every call, so that tests can point a hive elsewhere.
Hive HiveFor(HiveId id);

} // namespace reg
