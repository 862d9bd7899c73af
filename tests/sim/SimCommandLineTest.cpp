/*
 * Checks how the argument list becomes the options and script path of a run, or one error message.
 * A table covers the accepted and refused lists, and the rest looks at the values that were read.
 */
#include "tools/sim/SimCommandLine.h"

#include <gtest/gtest.h>

namespace updraft::sim_test {
namespace {

using sim::SimCommandLine;

struct Arguments {
    std::vector<std::string> args;
    const char* error; // "" when they fit
};

// The word after --seed is taken as its value even when it starts with a dash, so -3 is reported
// as a bad seed and not as an unknown option.
TEST(SimCommandLine, ReadsTheOptionsAndRefusesWhatDoesNotFit) {
    const Arguments cases[] = {
        {{"run.sim"}, ""},
        {{"--seed", "42", "--prefs", "p.db", "run.sim"}, ""},
        {{"--check-assets"}, ""},
        {{}, "no script given"},
        {{"--check-assets", "run.sim"}, "--check-assets takes no script"},
        {{"a.sim", "b.sim"}, "one script at a time, got 'a.sim' and 'b.sim'"},
        {{"--seed", "-3", "run.sim"}, "--seed takes a whole number from 0, got '-3'"},
        {{"--seed", "many", "run.sim"}, "--seed takes a whole number from 0, got 'many'"},
        {{"run.sim", "--prefs"}, "--prefs needs a value"},
        {{"--fast", "run.sim"}, "unknown option '--fast'"},
    };
    for (const Arguments& c : cases) {
        SimCommandLine line;
        std::string error;
        EXPECT_EQ(SimCommandLine::parse(c.args, line, error), std::string(c.error).empty()) << c.error;
        // An accepted list must also leave the error text empty.
        EXPECT_EQ(error, c.error);
    }

    SimCommandLine line;
    std::string error;
    ASSERT_TRUE(SimCommandLine::parse({"--seed", "42", "--prefs", "p.db", "run.sim"}, line, error));
    EXPECT_EQ(line.options.seed, 42u);
    EXPECT_EQ(line.options.prefsPath, "p.db");
    EXPECT_EQ(line.scriptPath, "run.sim");
    EXPECT_EQ(line.options.scriptName, "run.sim");
    EXPECT_FALSE(line.options.developer) << "never a developer unless asked";
    // Options may also follow the script path.
    ASSERT_TRUE(SimCommandLine::parse({"run.sim", "--developer"}, line, error));
    EXPECT_TRUE(line.options.developer);
}

} // namespace
} // namespace updraft::sim_test
