#pragma once
// Runs platform_diag_probe (built beside the test program) and returns what it wrote to
// standard error.

#include <string>
#include <vector>

struct ProbeResult {
    int exitCode = -1;
    std::string errorOutput;
};

// environment entries are "NAME=value"; the probe gets only these.
ProbeResult RunProbe(const std::vector<std::string>& args, const std::vector<std::string>& environment);
