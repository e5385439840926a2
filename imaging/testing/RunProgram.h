#pragma once
// Runs a helper program (exiftool, djpeg, cjpeg) for a test or a benchmark.

#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// Runs the program named first, found on PATH, with an argument vector (never
// a shell) and returns what it wrote to standard output; nullopt when it
// cannot start or does not exit with status 0.
std::optional<std::string> RunProgram(const std::vector<std::string>& args);

} // namespace testsupport
