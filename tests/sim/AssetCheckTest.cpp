/*
 * Runs sim::checkAssets on small asset folders written by each test and checks its result, its
 * summary and its error report. The fixture creates the folder tree, write() fills it with JSON,
 * and check() collects the two output streams as text. The result is 0 with one summary line when
 * all is well, and 1 with lines naming the file and the problem otherwise. The cases go from
 * unreadable files to references between components, the contents of the pool, and texts too large
 * for their boxes.
 */
#include "tools/sim/AssetCheck.h"
#include "platform/media/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace updraft::sim_test {
namespace {

namespace fs = std::filesystem;

class AssetCheck : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "updraft-assets-XXXXXX").string();
        // mkdtemp puts the real name into pattern, so dir is set only after it. An ASSERT works
        // here because SetUp returns nothing, and it stops the test before anything is written
        // elsewhere.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // An ofstream creates no folders, so these must exist before write() is called. The
        // sprites folder stays empty in these tests.
        fs::create_directories(dir / "screens");
        fs::create_directories(dir / "templates");
        fs::create_directories(dir / "sprites");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Writing to the same name again replaces the file. The tests that loop over cases rely on
    // this, as every round reuses one file name.
    void write(const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; }
    // Both streams keep the text of earlier calls, so a test that checks more than once has to
    // clear them in between.
    int check() { return sim::checkAssets(dir.string(), out, err); }

    fs::path dir;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(AssetCheck, CountsTheScreensAndTemplatesWhenAllLoad) {
    // The second object is an instance of the Cloud template under its own name, so the screen
    // loads only if the template file is found too.
    write("screens/1-menu.json",
          R"({"objects": [{"name": "Title"}, {"template": "Cloud", "name": "Cloud1"}]})");
    write("screens/2-level.json", R"({"objects": []})");
    write("templates/Cloud.json", R"({"name": "Cloud"})");
    EXPECT_EQ(check(), 0) << err.str();
    EXPECT_EQ(out.str(), "assets ok: 2 screens, 1 templates\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(AssetCheck, ReportsEveryBrokenFileOneALine) {
    // Three different faults: an object with neither name nor template, JSON that breaks off, and
    // an unknown component type. All go through one run, so the checker may not stop at the first.
    write("screens/1-menu.json", R"({"objects": [{"tag": "NoName"}]})");
    write("screens/2-level.json", R"({"objects": [)");
    write("templates/Cloud.json", R"({"name": "Cloud", "components": [{"type": "NoSuchClass"}]})");
    // Three broken files still give 1; the result is a status and not a count.
    EXPECT_EQ(check(), 1);
    EXPECT_EQ(out.str(), "");
    std::string report = err.str();
    for (const char* file : {"1-menu.json", "2-level.json", "Cloud.json"}) {
        EXPECT_NE(report.find(file), std::string::npos) << file << " is not named in:\n" << report;
    }
}

// A launcher on an airship the pool makes and a moon base in the screen: each needs its kind to hold the
// right thing. The table gives kinds 16 and 18 and what the report must say.
TEST_F(AssetCheck, ReportsAPoolKindThatDoesNotHoldWhatTheScreensHazardsTake) {
    write("templates/Airship.json", R"({"name": "Airship", "children": [{"name": "L", "components": [
        {"type": "RocketLauncher", "launcher": "L"}]}]})");
    write("templates/Rocket.json", R"({"name": "Rocket", "components": [
        {"type": "Rocket", "crossair": ".", "flames": "."}]})");
    write("templates/Missile.json", R"({"name": "Missile", "components": [
        {"type": "Missile", "crossair": ".", "flames": "."}]})");
    // The kinds are pieces of JSON text, which is why a template name carries its own quotes and
    // null has none.
    struct Case {
        const char* kind16;
        const char* kind18;
        std::vector<std::string> reported;
    };
    // The first row is correct and must report nothing. In the second, kind 16 holds the wrong
    // template and kind 18 holds none, and each needs its own line.
    const std::vector<Case> cases{
        {"\"Missile\"", "\"Rocket\"", {}},
        {"\"Rocket\"",
         "null",
         {"Pool.templates[16] must hold a Missile for an AlienBase",
          "Pool.templates[18] must hold a Rocket for a RocketLauncher"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind16);
        // Without clearing, lines from the previous round could satisfy the searches of this one.
        out.str("");
        err.str("");
        std::string templates = "[\"Airship\"";
        // Airship takes index 0 and this loop fills 1 to 15, so kind16 lands at index 16. One more
        // null takes 17 and kind18 lands at 18, giving 19 entries in all.
        for (int k = 1; k < 16; ++k) {
            templates += ", null";
        }
        templates += std::string(", ") + c.kind16 + ", null, " + c.kind18 + "]";
        // The AlienBase stands in the screen itself, while the RocketLauncher appears only inside
        // the Airship template at pool index 0. The checker therefore has to look into the pool's
        // templates to know that rockets are needed.
        write("screens/7-level.json",
              R"({"objects": [{"name": "Hazards", "components": [{"type": "Pool", "templates": )" +
                  templates + R"(}]}, {"name": "Rock", "children": [{"name": "Base",
            "components": [{"type": "AlienBase", "silo": "/Rock"}]}]},
            {"name": "Counts", "components": [{"type": "AchievementManager"}]}]})");
        EXPECT_EQ(check(), c.reported.empty() ? 0 : 1) << err.str();
        for (const std::string& line : c.reported) {
            EXPECT_NE(err.str().find("7-level.json: " + line), std::string::npos) << err.str();
        }
    }
}

TEST_F(AssetCheck, NamesWhatAnArmedHazardTemplateLacks) {
    struct Case {
        const char* components;
        const char* reported;
    };
    // The value "." refers to the object itself, and it counts only if that object carries the
    // right component: an Asteroid with enemyPhysics "." but no EnemyPhysics is still reported.
    // The Asteroid rows add one part at a time, from no Animator, to one without the bool
    // "Explosion", to one that has the bool but never calls Asteroid.Explosion.
    const std::vector<Case> cases{
        {R"({"type": "RocketLauncher"})", "launcher is missing"},
        {R"({"type": "Rocket", "flames": "."})", "crossair is missing"},
        {R"({"type": "Missile", "crossair": "."})", "flames is missing"},
        {R"({"type": "AlienBase"})", "silo is missing"},
        {R"({"type": "SpaceshipBomb", "rend": "."}, {"type": "Sprite"})", "m_collider is missing"},
        {R"({"type": "Rotator"})", "rotObject is missing"},
        {R"({"type": "EnemyPhysics"}, {"type": "Asteroid", "enemyPhysics": "."})", "anim is missing"},
        {R"({"type": "Animator", "parameters": {"bools": ["Explosion"]}},
            {"type": "Asteroid", "anim": ".", "enemyPhysics": "."})",
         "enemyPhysics is missing"},
        {R"({"type": "EnemyPhysics"}, {"type": "Animator"}, {"type": "Asteroid", "anim": ".", "enemyPhysics": "."})",
         "anim declares no bool \"Explosion\""},
        {R"({"type": "EnemyPhysics"}, {"type": "Animator", "parameters": {"bools": ["Explosion"]}},
            {"type": "Asteroid", "anim": ".", "enemyPhysics": "."})",
         "anim never calls Asteroid.Explosion"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reported);
        err.str("");
        // Every round overwrites the same template, so only the components of the current row are
        // checked.
        write("templates/Hazard.json",
              std::string(R"({"name": "Hazard", "components": [)") + c.components + "]}");
        EXPECT_EQ(check(), 1);
        EXPECT_NE(err.str().find("Hazard.json"), std::string::npos) << err.str();
        // Finding the file name and the missing part separately leaves the wording between them
        // free.
        EXPECT_NE(err.str().find(c.reported), std::string::npos) << err.str();
    }
}

TEST_F(AssetCheck, ReportsATextThatDoesNotFitItsBox) {
    // Whether a text fits depends on the measures of the real font, so without it the results
    // would mean nothing. GTEST_SKIP also leaves the test at once.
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
    // The search stops after "needs " because the measured size that follows depends on the font.
    EXPECT_NE(report.find("1-menu.json: /Narrow: the text \"Unbelievable\" at size 60 needs "),
              std::string::npos)
        << report;
    // The box is 70 high, which leaves no room for two lines at size 60. This text is reported for
    // its height, while "Unbelievable" is a single word that cannot be wrapped to a width of 200.
    EXPECT_NE(report.find("/Low: the text \"Two lines of words here\""), std::string::npos) << report;
    // The fitting text must not appear at all, which guards against a checker that reports every
    // text.
    EXPECT_EQ(report.find("/Roomy"), std::string::npos) << report;
}

} // namespace
} // namespace updraft::sim_test
