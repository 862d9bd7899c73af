/*
 * Loads the game's real splash and menu screens, damages one table of the JSON per case, and
 * checks that the loader refuses the result with a single error naming the problem and the file.
 * Each row of kDamages carries a function that edits the parsed document in place, using the
 * helpers that find an object by path and a component by type. The test loads the same screen
 * undamaged first, so a later refusal is due to the damage. Components are registered once for the
 * suite, and templates are loaded in each case before its screens.
 */
#include "platform/data/AssetLoader.h"
#include "platform/world/World.h"
#include "tools/sim/SimSetup.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>

namespace updraft::test {
namespace {

using nlohmann::json;

// One damage to the game's own splash or menu screen, and the problem its load must name.
struct Damage {
    const char* name;
    // 0 picks the splash screen; any other value picks the menu.
    int screen;
    std::function<void(json&)> damage;
    std::string message;
    // The file the error must blame. For a bad override this is the template's path, not that of
    // the screen holding the override.
    std::string file;
};

// GoogleTest finds this by argument type when it prints a parameter; otherwise it would dump the
// row as raw bytes.
void PrintTo(const Damage& d, std::ostream* out) {
    *out << d.name;
}

// Returns a reference into the document, so edits through it damage the screen itself. A missing
// type throws, so a row cannot quietly edit nothing.
json& component(json& object, const std::string& type) {
    for (json& c : object["components"]) {
        if (c["type"] == type) {
            return c;
        }
    }
    throw std::runtime_error("no " + type);
}

// Walks one name per round. The path must begin with a slash and name at least one object. For
// "/Menu/Upgrades/Shield", `at` goes 1, 6, 15 and then 22, which is past the length of 21 and ends
// the loop. Among siblings of the same name the last one wins.
json& object(json& screen, const std::string& path) {
    json* list = &screen["objects"];
    json* found = nullptr;
    size_t at = 1;
    while (at <= path.size()) {
        size_t end = path.find('/', at);
        end = end == std::string::npos ? path.size() : end;
        const std::string name = path.substr(at, end - at);
        // Cleared on each level, or a missing child would be taken for its parent, found the round
        // before.
        found = nullptr;
        for (json& o : *list) {
            if (o["name"] == name) {
                found = &o;
            }
        }
        if (found == nullptr) {
            throw std::runtime_error("no " + path);
        }
        at = end + 1;
        // Children are entered when another name follows. On a leaf, operator[] would add an empty
        // "children" entry and so change the document beyond the intended damage.
        if (at <= path.size()) {
            list = &(*found)["children"];
        }
    }
    return *found;
}

json& menuPart(json& s, const char* type) {
    return component(object(s, "/Menu"), type);
}

// The list must not be empty, as the index is its size less one.
void drop(json& list) {
    list.erase(list.size() - 1);
}

const std::string kMenu = "assets/screens/1-menu.json";
const std::string kSplash = "assets/screens/0-splash.json";

// Messages are compared whole, so the counts depend on the shipped tables: six level positions
// less one give "has 5". A change to a table's size or to the wording of a check has to be
// followed here.
const Damage kDamages[] = {
    {"FiveLevelPositions", 1, [](json& s) { drop(menuPart(s, "LevelSelector")["positions"]); },
     "positions (one per level) needs 6 entries, has 5", kMenu},
    {"FiveLevelCards", 1, [](json& s) { drop(menuPart(s, "LevelSelector")["lvlsGO"]); },
     "lvlsGO (one card per level) needs 6 entries, has 5", kMenu},
    {"FiveCardContents", 1, [](json& s) { drop(menuPart(s, "LevelSelector")["lvlsContentGO"]); },
     "lvlsContentGO (one per level) needs 6 entries, has 5", kMenu},
    {"SevenRequiredLevels", 1, [](json& s) { menuPart(s, "LevelSelector")["requiredLvl"].push_back(7); },
     "requiredLvl (one per level) needs 6 entries, has 7", kMenu},
    {"FourStars", 1, [](json& s) { drop(menuPart(s, "LevelSelector")["starImages"]); },
     "starImages needs 5 entries, has 4", kMenu},
    {"FiveCoverColours", 1, [](json& s) { drop(menuPart(s, "MenuManager")["colors"]); },
     "colors (one per level) needs 6 entries, has 5", kMenu},
    {"FourMainButtons", 1,
     [](json& s) {
         // Written out in full because this check is a minimum: taking one button off a longer
         // list could still leave five.
         menuPart(s, "MenuManager")["allBtns"] = json::array(
             {"/Menu/Main/Levels", "/Menu/Main/Styles", "/Menu/Main/Play", "/Menu/Main/Upgrades"});
     },
     "allBtns needs at least five buttons: levels, styles, play, upgrades, settings", kMenu},
    {"NineStylePositions", 1, [](json& s) { drop(menuPart(s, "PreviewController")["positions"]); },
     "positions (one per style) needs 10 entries, has 9", kMenu},
    {"NineStylePrices", 1, [](json& s) { drop(menuPart(s, "PreviewController")["prices"]); },
     "prices (one per style) needs 10 entries, has 9", kMenu},
    {"ThreeFlames", 1, [](json& s) { drop(menuPart(s, "PreviewController")["engine03"]); },
     "engine03 needs 4 entries, has 3", kMenu},
    {"OneColourFlameGradient", 1, [](json& s) { drop(menuPart(s, "PreviewController")["colors"][2]); },
     "colors[2] (start and end colour) needs 2 entries, has 1", kMenu},
    {"FiveBalloonColours", 1, [](json& s) { drop(menuPart(s, "PreviewController")["balloonColorsSprites"]); },
     "balloonColorsSprites (one per level) needs 6 entries, has 5", kMenu},
    {"UnknownUpgrade", 1,
     [](json& s) { object(s, "/Menu/Upgrades/Engine")["overrides"]["UpgradeBtn.upgradedValue"] = "Speed"; },
     "upgradedValue 'Speed' is none of EngineLvl, ShieldTime, ThornsEndurance, CompanionRecoverTime",
     "assets/templates/UpgradeButton.json"},
    {"SevenUpgradePrices", 1,
     [](json& s) { drop(object(s, "/Menu/Upgrades/Shield")["overrides"]["UpgradeBtn.prices"]); },
     "prices (one per level bought) needs 8 entries, has 7", "assets/templates/UpgradeButton.json"},
    {"FiveSplashTints", 0, [](json& s) { drop(component(object(s, "/Splash"), "SplashReveal")["colors"]); },
     "colors needs 6 tints, one per level, has 5", kSplash},
    {"ALetterWithoutItsAnimation", 0,
     [](json& s) { drop(component(object(s, "/Splash"), "SplashReveal")["anims"]); },
     "anims needs one animated letter per letter: 4 letters, 3 animated", kSplash},
};

class MenuLevelData : public ::testing::TestWithParam<Damage> {
protected:
    static void SetUpTestSuite() { sim::registerComponentsAndClips(); }
};

TEST_P(MenuLevelData, ADamagedTableIsALoadErrorThatSaysWhere) {
    const Damage& d = GetParam();
    AssetLoader loader(UPDRAFT_ASSET_DIR);
    std::vector<LoadError> errors;
    ASSERT_TRUE(loader.loadTemplates(errors));
    const std::string file = d.screen == 0 ? kSplash : kMenu;
    std::ifstream in(std::string(UPDRAFT_ASSET_DIR) + "/screens/" +
                     (d.screen == 0 ? "0-splash.json" : "1-menu.json"));
    json screen = json::parse(in);
    World world;
    // The text after << is evaluated when the assertion fails, so front() is not called on an
    // empty list after a good load.
    ASSERT_TRUE(loader.loadScreenJson(world, screen.dump(), file, errors)) << errors.front().toString();
    d.damage(screen);
    // A second world keeps the objects of the good load out of the damaged one.
    World broken;
    EXPECT_FALSE(loader.loadScreenJson(broken, screen.dump(), file, errors));
    // The list is shared by all the loads above, so a count of one also shows that the templates
    // and the undamaged screen added no error.
    ASSERT_EQ(errors.size(), 1u) << errors.front().toString();
    EXPECT_EQ(errors[0].message, d.message);
    EXPECT_EQ(errors[0].file, d.file);
    EXPECT_FALSE(errors[0].location.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, MenuLevelData, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace updraft::test
