/*
 * Loads a small but complete boss level from JSON and checks that good data is accepted and bad
 * data is refused with an exact place and message. One valid level text is the base for both
 * tests. Each bad case breaks a single thing in a fresh copy, so the one error that comes back
 * must belong to that change. The places are paths of array indexes into the level, which ties the
 * helpers and the expected locations to the order of objects, children and components in the text.
 */
#include "platform/data/AssetLoader.h"
#include "platform/data/Registry.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"
#include "tools/sim/SimSetup.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace updraft::test {
namespace {

// The boss and the companion as a level describes them. Objects: 0 anchors, 1 the boss (components: 0
// Boss; children: 0 spike, 1 ring, 2 arms, 3 face, 4 star), 2 the balloon, 3 the companion, 4 its gauge,
// 5 the pool the boss fires from, 6 the run's spawners and score the boss stops, starts and pays from.
const char* const kLevel = R"({"objects": [
  {"name": "A", "children": [{"name": "T0"}, {"name": "T1"}, {"name": "T2"}, {"name": "L0"}, {"name": "L1"}]},
  {"name": "Boss", "tag": "Boss", "active": false,
   "components": [{"type": "Boss", "topPos": ["/A/T0", "/A/T1", "/A/T2"], "leftPos": ["/A/L0", "/A/L1"],
                   "mainThorn": "/Boss/Spike", "thorns": "/Boss/Ring", "star": "/Boss/Star",
                   "guns": ["/Boss/Arms/G0", "/Boss/Arms/G1"]}],
   "children": [
     {"name": "Spike"}, {"name": "Ring"},
     {"name": "Arms", "components": [{"type": "MechanicalArms", "boss": "/Boss",
        "positions": ["/A/T0", "/A/T1", "/A/T2"], "piecesL": ["/Boss/Arms/L0", "/Boss/Arms/L1"],
        "piecesR": ["/Boss/Arms/R0", "/Boss/Arms/R1"], "guns": ["/Boss/Arms/G0", "/Boss/Arms/G1"]}],
      "children": [{"name": "L0"}, {"name": "L1"}, {"name": "R0"}, {"name": "R1"}, {"name": "G0"}, {"name": "G1"}]},
     {"name": "Face", "components": [{"type": "Sprite"}, {"type": "BossFace", "rend": "/Boss/Face",
        "face01": ["boss/face-calm-right", "boss/face-calm-ahead", "boss/face-calm-left"],
        "face02": ["boss/face-hurt-right", "boss/face-hurt-ahead", "boss/face-hurt-left"],
        "face03": ["boss/face-angry-right", "boss/face-angry-ahead", "boss/face-angry-left"]}]},
     {"name": "Star", "active": false}]},
  {"name": "Balloon", "children": [{"name": "Hide"}, {"name": "Blast", "active": false}]},
  {"name": "Companion", "components": [{"type": "Companion", "balloon": "/Balloon", "hidePosition": "/Balloon/Hide",
     "horPos": ["/A/T0", "/A/T1", "/A/T2"], "blowRadiusGO": "/Balloon/Blast"}]},
  {"name": "Gauge", "components": [{"type": "CompanionTimer", "timerGO": "/Gauge/Dial", "timerImage": "/Gauge/Dial"}],
   "children": [{"name": "Dial", "components": [{"type": "Image"}]}]},
  {"name": "Pool", "components": [{"type": "Pool"}]},
  {"name": "Run", "components": [
     {"type": "ItemSpawner", "spawnPos": ["/A/T0", "/A/T1", "/A/T2"]},
     {"type": "ObstacleSpawner", "topPositions": ["/A/T0", "/A/T1", "/A/T2"],
      "leftPositions": ["/A/T0", "/A/T1", "/A/T2"], "rightPositions": ["/A/T0", "/A/T1", "/A/T2"],
      "warningsTop": ["/A/T0", "/A/T1", "/A/T2"], "warningsLeft": ["/A/T0", "/A/T1", "/A/T2"],
      "warningsRight": ["/A/T0", "/A/T1", "/A/T2"]},
     {"type": "DifficultyController"},
     {"type": "ScoreManager", "pauseMenu": "/Run/Hud", "coinText": "/Run/Hud", "scoreText": "/Run/Hud",
      "uiGemPos": "/Run/Hud", "gemMultiplier": 1},
     {"type": "BalloonController", "horPos": ["/A/T0", "/A/T1", "/A/T2"], "top": "/A/T0", "bottom": "/A/T1",
      "horSpeedArray": [1, 1, 1, 1, 1, 1, 1, 1, 1], "verSpeedArray": [1, 1, 1, 1, 1, 1, 1, 1, 1],
      "boostTimeArray": [1, 1, 1, 1, 1, 1, 1, 1, 1]},
     {"type": "BalloonCollisions"}, {"type": "Thorns"}, {"type": "AdsInGameMenu"},
     {"type": "GameManager", "pauseMenu": "/Run/Hud", "startCountDown": "/Run/Hud"}],
   "children": [{"name": "Hud", "components": [{"type": "Text"}]}]},
  {"name": "Wreck", "components": [{"type": "Animator"}, {"type": "BalloonWreck", "anim": "/Wreck"}]},
  {"name": "Curtain", "components": [{"type": "Animator"}, {"type": "Fader", "anim": "/Curtain", "inLvl": true,
     "clouds": ["/Curtain/Cloud"]}], "children": [{"name": "Cloud", "components": [{"type": "Image"}]}]},
  {"name": "Loader", "components": [{"type": "LvlLoader"}]},
  {"name": "Look", "components": [{"type": "DragControl"}, {"type": "Face",
     "faces01": ["/Look/F", "/Look/F", "/Look/F"],
     "faces02": ["/Look/F", "/Look/F", "/Look/F"],
     "faces03": ["/Look/F", "/Look/F", "/Look/F"],
     "faces04": ["/Look/F", "/Look/F", "/Look/F"],
     "faces05": ["/Look/F", "/Look/F", "/Look/F"],
     "faces06": ["/Look/F", "/Look/F", "/Look/F"],
     "faces07": ["/Look/F", "/Look/F", "/Look/F"],
     "faces08": ["/Look/F", "/Look/F", "/Look/F"],
     "faces09": ["/Look/F", "/Look/F", "/Look/F"],
     "faces10": ["/Look/F", "/Look/F", "/Look/F"],
     "premiumFace": ["/Look/F", "/Look/F"]}], "children": [{"name": "F"}]},
  {"name": "PopUp", "components": [{"type": "Text"},
     {"type": "Animator", "states": [{"name": "PopUp", "length": 1}, {"name": "PopUpLong", "length": 1}]},
     {"type": "InfoTextPopUp", "anim": "/PopUp", "text": "/PopUp"}]}
]})";

// One way to break the level, with the single error it must cause. The name is a label for the
// failure output, and the message is compared in full, so a change of wording in the loader's
// checks has to be made here too.
struct BadBoss {
    const char* name;
    // Path to the component that is refused, counted from 0: "/objects/1/components/0" is the
    // first component of the second object.
    const char* location;
    // Edits the parsed level in place before it is turned back into text.
    std::function<void(nlohmann::json&)> change;
    const char* message;
};

// Finds the Boss component by position. The non-const operator[] of the JSON library adds empty
// entries for a missing index or key instead of failing, so after reordering the level a stale
// index here would edit the wrong place without a complaint.
nlohmann::json& bossOf(nlohmann::json& s) {
    return s["objects"][1]["components"][0];
}
// The arms are the third child of the boss, after the spike and the ring, which is why the child
// index is 2.
nlohmann::json& armsOf(nlohmann::json& s) {
    return s["objects"][1]["children"][2]["components"][0];
}

class BossLevelDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is static and outlives a test, so it is put back before each one.
        Time::reset();
        // The level names its components by type, so the types have to be registered before the
        // first load.
        sim::registerComponentsAndClips();
    }
    // Returns what the loader returns. Failures also leave their details in errors, which the
    // tests read afterwards.
    bool load(const std::function<void(nlohmann::json&)>& change) {
        // Parsing again on each call gives the change a clean copy, so the damage done by one case
        // can't reach the next.
        nlohmann::json screen = nlohmann::json::parse(kLevel);
        change(screen);
        // The path is the name under which errors are reported. The content comes from the dumped
        // text, so the edited level is what gets loaded.
        return loader.loadScreenJson(world, screen.dump(), "assets/screens/2-level1.json", errors);
    }

    // The loader, the error list and the world live as long as one test, so the cases of the table
    // below share them.
    AssetLoader loader{UPDRAFT_ASSET_DIR};
    std::vector<LoadError> errors;
    World world;
};

TEST_F(BossLevelDataTest, TheBossItsArmsFaceCompanionAndGaugeLoadByTheirFieldNames) {
    // An empty change loads the level as written. The check for an empty list keeps the failure
    // text from reading errors[0] when the load failed without giving an error.
    ASSERT_TRUE(load([](nlohmann::json&) {})) << (errors.empty() ? "" : errors[0].toString());
}

// The cases cover counts that are too small, numbers that are zero or negative, references left
// out, and lists that must agree with each other. Two cases share a message because one check
// covers both fields, for example bossfightTimer at 0 and speed at -2.5.
TEST_F(BossLevelDataTest, BadBossOrCompanionDataIsRefusedWithItsPlace) {
    const char* const boss = "/objects/1/components/0";
    const char* const arms = "/objects/1/children/2/components/0";
    const BadBoss cases[] = {
        {"two top anchors", boss,
         [](nlohmann::json& s) {
             // A braced list of strings becomes a JSON array, so this replaces the three anchors
             // with two. The message repeats both numbers.
             bossOf(s)["topPos"] = {"/A/T0", "/A/T1"};
         },
         "topPos needs 3 anchors, has 2"},
        {"one side anchor", boss, [](nlohmann::json& s) { bossOf(s)["leftPos"] = {"/A/L0"}; },
         "leftPos needs at least 2 anchors, has 1"},
        {"one gun", boss, [](nlohmann::json& s) { bossOf(s)["guns"] = {"/Boss/Arms/G0"}; },
         "guns needs 2 objects, has 1"},
        {"not the arms' guns", boss,
         [](nlohmann::json& s) {
             // The count of two is right and both objects exist. The order alone differs from the
             // arms' list, G0 then G1, and that is enough to be refused.
             bossOf(s)["guns"] = {"/Boss/Arms/G1", "/Boss/Arms/G0"};
         },
         "guns must be the same two objects as the MechanicalArms' guns"},
        {"no fight", boss, [](nlohmann::json& s) { bossOf(s)["bossfightTimer"] = 0; },
         "bossfightTimer and speed must be above 0"},
        {"backwards", boss, [](nlohmann::json& s) { bossOf(s)["speed"] = -2.5; },
         "bossfightTimer and speed must be above 0"},
        {"no star", boss, [](nlohmann::json& s) { bossOf(s).erase("star"); }, "star is required"},
        {"no spike", boss, [](nlohmann::json& s) { bossOf(s).erase("mainThorn"); },
         "mainThorn and thorns are required"},
        {"two lanes", arms,
         [](nlohmann::json& s) {
             // This shortens the arms' own lane list. The boss keeps its three topPos anchors, so
             // the error has to point at the arms component.
             armsOf(s)["positions"] = {"/A/T0", "/A/T1"};
         },
         "positions needs 3 lane points, has 2"},
        {"uneven arms", arms, [](nlohmann::json& s) { armsOf(s)["piecesR"] = {"/Boss/Arms/R0"}; },
         "piecesL and piecesR need the same number of pieces, at least one"},
        {"a face short", "/objects/1/children/3/components/1",
         [](nlohmann::json& s) { s["objects"][1]["children"][3]["components"][1]["face02"].erase(2); },
         "face01, face02 and face03 need 3 sprites each (looking right, ahead, left)"},
        {"two companion lanes", "/objects/3/components/0",
         [](nlohmann::json& s) {
             // The companion is the fourth object, index 3, and has its own three lanes, separate
             // from those of the boss and the arms.
             s["objects"][3]["components"][0]["horPos"] = {"/A/T0", "/A/T1"};
         },
         "horPos needs 3 lane points, has 2"},
        {"no blast", "/objects/3/components/0",
         [](nlohmann::json& s) { s["objects"][3]["components"][0].erase("blowRadiusGO"); },
         "blowRadiusGO (the blast) is required"},
        {"no gauge image", "/objects/4/components/0",
         [](nlohmann::json& s) { s["objects"][4]["components"][0].erase("timerImage"); },
         "timerImage and timerGO are required"},
    };
    for (const BadBoss& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is shared by the cases, so it is emptied to make the count below belong to this
        // case alone.
        errors.clear();
        EXPECT_FALSE(load(c.change));
        // This must stop the test when it fails, since the lines below read errors[0]. Exactly one
        // error also shows that a single fault isn't reported twice or from a second component.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].file, "assets/screens/2-level1.json");
        EXPECT_EQ(errors[0].location, c.location);
        EXPECT_EQ(errors[0].message, c.message);
    }
}

} // namespace
} // namespace updraft::test
