/*
 * Turns the program's arguments into a SimCommandLine in one pass from left to right, then checks
 * that exactly one job was asked for: a script or the asset check. The first argument that does
 * not fit ends the pass with a message, and out may then be partly filled. A repeated option takes
 * its last value.
 */
#include "tools/sim/SimCommandLine.h"

#include "tools/sim/ScriptText.h"

namespace updraft::sim {

bool SimCommandLine::parse(const std::vector<std::string>& args, SimCommandLine& out, std::string& error) {
    out = {};
    for (size_t n = 0; n < args.size(); ++n) {
        const std::string& arg = args[n];
        // An option that needs a value fails its test when it comes last, and falls through to the
        // error branch below.
        bool hasValue = n + 1 < args.size();
        if (arg == "--check-assets") {
            out.checkAssets = true;
        } else if (arg == "--developer") {
            out.options.developer = true;
        } else if (arg == "--prefs" && hasValue) {
            out.options.prefsPath = args[++n];
        } else if (arg == "--seed" && hasValue) {
            int64_t seed = 0;
            if (!parseInteger(args[++n], seed) || seed < 0) {
                error = "--seed takes a whole number from 0, got '" + args[n] + "'";
                return false;
            }
            out.options.seed = static_cast<uint64_t>(seed);
        } else if (arg.starts_with("-") && arg != "-") {
            error = hasValue || (arg != "--prefs" && arg != "--seed") ? "unknown option '" + arg + "'"
                                                                      : arg + " needs a value";
            return false;
        } else if (out.scriptPath.empty()) {
            out.scriptPath = arg;
        } else {
            error = "one script at a time, got '" + out.scriptPath + "' and '" + arg + "'";
            return false;
        }
    }
    // Equal sides mean both jobs or neither: with --check-assets and a script both are true, with
    // no arguments both are false.
    if (out.checkAssets == !out.scriptPath.empty()) {
        error = out.checkAssets ? "--check-assets takes no script" : "no script given";
        return false;
    }
    out.options.scriptName = out.scriptPath;
    return true;
}

} // namespace updraft::sim
