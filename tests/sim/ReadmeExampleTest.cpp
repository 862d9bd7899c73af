#include "tools/sim/SimRunner.h"
#include "tools/sim/SimSetup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace updraft::sim_test {
namespace {

namespace fs = std::filesystem;

// The README's example runner script: the code block that follows "A script has one command a line".
std::string readmeExample() {
    std::ifstream in(fs::path(UPDRAFT_TEST_DIR) / ".." / "README.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string readme = text.str();
    const size_t intro = readme.find("A script has one command a line");
    const size_t open = readme.find("```\n", intro);
    const size_t close = readme.find("```", open + 4);
    if (intro == std::string::npos || open == std::string::npos || close == std::string::npos) {
        return {};
    }
    return readme.substr(open + 4, close - open - 4);
}

// Run where it would be typed, in a folder of its own, so its screenshot lands there.
TEST(ReadmeExample, RunsAsWrittenAndPrintsWhatItSays) {
    const std::string script = readmeExample();
    ASSERT_NE(script.find("load 100"), std::string::npos) << "the example is not where the test looks";
    std::string folder = (fs::temp_directory_path() / "updraft-readme-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    sim::registerComponentsAndClips();
    std::ostringstream out;
    std::ostringstream err;
    int code = 0;
    {
        sim::SimRunner runner({}, out, err);
        code = runner.run(script);
    }
    const bool shot = fs::exists("out.png");
    fs::current_path(before);
    fs::remove_all(folder);
    EXPECT_EQ(code, 0) << err.str();
    EXPECT_EQ(out.str(), "text /Demo/Title = Updraft demo\n");
    EXPECT_TRUE(shot);
}

} // namespace
} // namespace updraft::sim_test
