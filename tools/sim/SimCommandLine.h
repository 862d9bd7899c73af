#pragma once

#include "tools/sim/SimOptions.h"

#include <string>
#include <vector>

namespace updraft::sim {

// `updraft-sim [--prefs FILE] [--seed N] [--developer] SCRIPT` or `updraft-sim --check-assets`.
struct SimCommandLine {
    SimOptions options;
    bool checkAssets = false;
    std::string scriptPath;

    static constexpr const char* kUsage =
        "usage: updraft-sim [--prefs FILE] [--seed N] [--developer] SCRIPT\n"
        "       updraft-sim --check-assets\n";

    // False with a message for arguments that do not fit.
    static bool parse(const std::vector<std::string>& args, SimCommandLine& out, std::string& error);
};

} // namespace updraft::sim
