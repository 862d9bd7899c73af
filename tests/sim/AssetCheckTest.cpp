#include "tools/sim/AssetCheck.h"
#include "platform/media/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace updraft::sim_test {
namespace {

namespace fs = std::filesystem;

class AssetCheck : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "updraft-assets-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        fs::create_directories(dir / "screens");
        fs::create_directories(dir / "templates");
        fs::create_directories(dir / "sprites");
    }
    void TearDown() override { fs::remove_all(dir); }

    void write(const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; }
    int check() { return sim::checkAssets(dir.string(), out, err); }

    fs::path dir;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(AssetCheck, CountsTheScreensAndTemplatesWhenAllLoad) {
    write("screens/1-menu.json",
          R"({"objects": [{"name": "Title"}, {"template": "Cloud", "name": "Cloud1"}]})");
    write("screens/2-level.json", R"({"objects": []})");
    write("templates/Cloud.json", R"({"name": "Cloud"})");
    EXPECT_EQ(check(), 0) << err.str();
    EXPECT_EQ(out.str(), "assets ok: 2 screens, 1 templates\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(AssetCheck, ReportsEveryBrokenFileOneALine) {
    write("screens/1-menu.json", R"({"objects": [{"tag": "NoName"}]})");
    write("screens/2-level.json", R"({"objects": [)");
    write("templates/Cloud.json", R"({"name": "Cloud", "components": [{"type": "NoSuchClass"}]})");
    EXPECT_EQ(check(), 1);
    EXPECT_EQ(out.str(), "");
    std::string report = err.str();
    for (const char* file : {"1-menu.json", "2-level.json", "Cloud.json"}) {
        EXPECT_NE(report.find(file), std::string::npos) << file << " is not named in:\n" << report;
    }
}

TEST_F(AssetCheck, ReportsATextThatDoesNotFitItsBox) {
    if (!fs::exists(Text::fontPath(Text::kDefaultFont))) {
        GTEST_SKIP() << "the game's font is not installed";
    }
    // One box is too narrow for its word, one too low for its two lines; the last text fits with room.
    write("screens/1-menu.json", R"({"objects": [
      {"name": "Narrow", "components": [{"type": "UIRect", "size": [200, 120]},
                                        {"type": "Text", "text": "Unbelievable", "size": 60}]},
      {"name": "Low", "components": [{"type": "UIRect", "size": [400, 70]},
                                     {"type": "Text", "text": "Two lines of words here", "size": 60}]},
      {"name": "Roomy", "components": [{"type": "UIRect", "size": [600, 160]},
                                       {"type": "Text", "text": "Play", "size": 60}]}
    ]})");
    EXPECT_EQ(check(), 1);
    const std::string report = err.str();
    EXPECT_NE(report.find("1-menu.json: /Narrow: the text \"Unbelievable\" at size 60 needs "),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("/Low: the text \"Two lines of words here\""), std::string::npos) << report;
    EXPECT_EQ(report.find("/Roomy"), std::string::npos) << report;
}

} // namespace
} // namespace updraft::sim_test
