#pragma once
// Runs the registry helper program as a second process, started with an
// argument vector; it inherits the environment and with it the hive folders.

#include <string>
#include <sys/types.h>
#include <vector>

namespace regtest {

pid_t StartHelper(const std::vector<std::string>& arguments);
// The helper's exit code, or 128 + the signal that ended it.
int WaitHelper(pid_t pid);
inline int RunHelper(const std::vector<std::string>& arguments) { return WaitHelper(StartHelper(arguments)); }

} // namespace regtest
