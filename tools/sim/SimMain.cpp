/*
 * Runs the program from arguments to exit code: driver setup, command line, then either the asset
 * check or one script read whole and given to a SimRunner. A bad command line or an unreadable
 * script returns the same code as a script error, with the reason on stderr.
 */
#include "tools/sim/SimMain.h"

#include "tools/sim/AssetCheck.h"
#include "tools/sim/SimCommandLine.h"
#include "tools/sim/SimRunner.h"
#include "tools/sim/SimSetup.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace updraft::sim {

namespace {
bool readFile(const std::string& path, std::string& text) {
    std::error_code ec;
    // Refuses directories, which some systems let an ifstream open; with ec, a failed lookup gives
    // false instead of an exception.
    if (!std::filesystem::is_regular_file(path, ec)) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}
} // namespace

int simMain(const std::vector<std::string>& args) {
    // Comes first because SDL reads these variables when it starts.
    useDummyDrivers();
    SimCommandLine line;
    std::string error;
    if (!SimCommandLine::parse(args, line, error)) {
        std::cerr << "updraft-sim: " << error << "\n" << SimCommandLine::kUsage;
        return SimRunner::kScriptError;
    }
    if (line.checkAssets) {
        return checkAssets(line.options.assetDir, std::cout, std::cerr);
    }
    std::string script;
    if (!readFile(line.scriptPath, script)) {
        std::cerr << "updraft-sim: cannot read the script '" << line.scriptPath << "'\n";
        return SimRunner::kScriptError;
    }
    SimRunner runner(line.options, std::cout, std::cerr);
    return runner.run(script);
}

} // namespace updraft::sim
