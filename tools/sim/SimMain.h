#pragma once

#include <string>
#include <vector>

namespace updraft::sim {

// The whole of updraft-sim: reads the command line, then checks the assets or runs the script. Returns
// the exit code.
int simMain(const std::vector<std::string>& args);

} // namespace updraft::sim
