#pragma once

#include <cstdint>
#include <string>

namespace updraft::sim {

// How a script is run: its name for messages, the prefs file (empty: in memory), the first seed and the
// asset folder, and whether the program runs as a developer.
struct SimOptions {
    std::string scriptName = "script";
    std::string prefsPath;
    uint64_t seed = 1;
    std::string assetDir = UPDRAFT_ASSET_DIR;
    bool developer = false;
};

} // namespace updraft::sim
