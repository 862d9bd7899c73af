/*
 * Checks that loading a screen reports an error when a class on it relies on another class the
 * screen lacks, and that this error is gone once the other class is there. Two tables, one of pool
 * users and one of other pairs, are joined into a single list of links, and each link runs both
 * tests. A test writes a tiny screen as JSON text, loads it into a fresh world and searches the
 * errors for one exact message. A new dependency is covered by adding a row to the right table.
 */
#include "data/LoaderTestSupport.h"
#include "platform/data/AssetLoader.h"
#include "platform/world/World.h"
#include "tools/sim/SimSetup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace updraft::test {
namespace {

// A class and one of the others its code counts on, through their `instance`, wherever a screen holds it
// or copies it from a template: the screen must hold that one enabled, on an active object.
struct Link {
    // Both names serve as component types in the JSON and as words in the expected message, so
    // they must be spelled just as the types are registered.
    const char* holder;
    const char* needed;
};

// GoogleTest finds this through the argument's namespace and prints a parameter with it, so a
// failing case reads "Gem needs Pool" rather than the raw bytes of two pointers.
void PrintTo(const Link& link, std::ostream* out) {
    *out << link.holder << " needs " << link.needed;
}

// Every class that takes from the level's pool or gives back to it needs the pool.
const char* const kPoolUsers[] = {
    "AlienBase",
    "AnotherTraffic",
    "Asteroid",
    "BackToQueue",
    "BalloonCollisions",
    "BatCave",
    "Boss",
    "EnemyBomb",
    "EnemyOnTrigger",
    "EnemyPhysics",
    "Face",
    "Gem",
    "GemPack",
    "HowToPlay",
    "ItemSpawner",
    "Missile",
    "ObstacleSpawner",
    "Projectile",
    "Rocket",
    "RocketLauncher",
    "Shield",
    "SpaceshipBomb",
    "SpaceshipBombSpawner",
    "StaticGemSpawner",
    "Star",
    "Thorn",
};

// A link runs one way. Two classes that need each other, such as BalloonCollisions and Face, have
// a row in each direction.
const Link kOtherLinks[] = {
    {"AnotherTraffic", "AchievementManager"},
    {"EnemyPhysics", "AchievementManager"},
    {"Missile", "AchievementManager"},
    {"PreviewController", "AchievementManager"},
    {"Star", "AchievementManager"},
    {"UpgradeBtn", "AchievementManager"},
    {"AdsInGameMenu", "BalloonCollisions"},
    {"AdsInGameMenu", "ScoreManager"},
    {"AnotherTraffic", "ScoreManager"},
    {"BalloonCollisions", "AdsInGameMenu"},
    {"BalloonCollisions", "BalloonController"},
    {"BalloonCollisions", "BalloonWreck"},
    {"BalloonCollisions", "Face"},
    {"BalloonCollisions", "GameManager"},
    {"BalloonCollisions", "ItemSpawner"},
    {"BalloonCollisions", "ObstacleSpawner"},
    {"BalloonCollisions", "Thorns"},
    {"BatCave", "ObstacleSpawner"},
    {"BgSelectorAchiev", "Fader"},
    {"Boss", "BalloonCollisions"},
    {"Boss", "BalloonController"},
    {"Boss", "DifficultyController"},
    {"Boss", "InfoTextPopUp"},
    {"Boss", "ItemSpawner"},
    {"Boss", "ObstacleSpawner"},
    {"Boss", "ScoreManager"},
    {"Cliffs", "BalloonController"},
    {"Cliffs", "ObstacleSpawner"},
    {"Companion", "BalloonCollisions"},
    {"Companion", "BalloonController"},
    {"Companion", "Face"},
    {"Companion", "GameManager"},
    {"CompanionTimer", "BalloonController"},
    {"DragControl", "BalloonController"},
    {"EnemyPhysics", "ScoreManager"},
    {"Face", "BalloonCollisions"},
    {"Face", "Thorns"},
    {"GameManager", "BalloonController"},
    {"GameManager", "DragControl"},
    {"GameManager", "Fader"},
    {"GameManager", "ObstacleSpawner"},
    {"Gem", "ScoreManager"},
    {"GemAds", "MenuManager"},
    {"HTP_EnemyCollision", "GameManager"},
    {"HTP_EnemyCollision", "InfoTextPopUp"},
    {"HowToPlay", "BalloonController"},
    {"HowToPlay", "DifficultyController"},
    {"HowToPlay", "GameManager"},
    {"HowToPlay", "InfoTextPopUp"},
    {"HowToPlay", "ItemSpawner"},
    {"HowToPlay", "LvlLoader"},
    {"HowToPlay", "ObstacleSpawner"},
    {"ItemSpawner", "BalloonCollisions"},
    {"ItemSpawner", "BalloonController"},
    {"ItemSpawner", "ObstacleSpawner"},
    {"LevelSelector", "Fader"},
    {"LevelSelector", "PreviewController"},
    {"LvlLoader", "Fader"},
    {"MenuManager", "Fader"},
    {"MenuManager", "LevelSelector"},
    {"MenuManager", "LvlLoader"},
    {"MenuManager", "PreviewController"},
    {"MyAchievements", "LvlLoader"},
    {"ObstacleSpawner", "BalloonController"},
    {"ObstacleSpawner", "GameManager"},
    {"ObstacleSpawner", "ItemSpawner"},
    {"PreviewController", "MenuManager"},
    {"ScoreManager", "BalloonCollisions"},
    {"ScoreManager", "BalloonController"},
    {"ScoreManager", "InfoTextPopUp"},
    {"ScoreManager", "ItemSpawner"},
    {"ScoreManager", "LvlLoader"},
    {"Shield", "BalloonCollisions"},
    {"Shield", "GameManager"},
    {"Shield", "InfoTextPopUp"},
    {"Shield", "ItemSpawner"},
    {"Shield", "ShieldTimer"},
    {"SplashReveal", "Fader"},
    {"Star", "BalloonController"},
    {"Star", "GameManager"},
    {"Star", "InfoTextPopUp"},
    {"Star", "ItemSpawner"},
    {"Star", "ScoreManager"},
    {"Testing", "LvlLoader"},
    {"Thorn", "BalloonController"},
    {"Thorn", "GameManager"},
    {"Thorn", "InfoTextPopUp"},
    {"Thorn", "ItemSpawner"},
    {"Thorn", "Thorns"},
    {"Thorns", "BalloonCollisions"},
    {"Thorns", "BalloonController"},
    {"Thorns", "GameManager"},
    {"Thorns", "InfoTextPopUp"},
    {"Thorns", "ItemSpawner"},
    {"ThornsCollision", "Thorns"},
    {"UIGemMenu", "MenuManager"},
    {"UpgradeBtn", "MenuManager"},
    {"UpgradeBtn", "PreviewController"},
};

// Turns each pool user into a link, so "Gem" becomes {"Gem", "Pool"}, then appends the other
// table. The links hold bare pointers, which stay valid because every name is a string literal.
std::vector<Link> allLinks() {
    std::vector<Link> links;
    for (const char* user : kPoolUsers) {
        links.push_back({user, "Pool"});
    }
    links.insert(links.end(), std::begin(kOtherLinks), std::end(kOtherLinks));
    return links;
}

// Given to the loader as the source of the JSON text. It comes back as the start of the error
// message, so load() and missing() have to share it.
const std::string kFile = "assets/screens/2-fixture.json";

class RequiredLinks : public ::testing::TestWithParam<Link> {
protected:
    // The JSON names components by type, so the types must be registered before the first load.
    // Once is enough for the whole suite.
    static void SetUpTestSuite() { sim::registerComponentsAndClips(); }

    // Every error of loading the screen; the holder's own missing fields are among them.
    std::vector<std::string> load(const std::string& objects) {
        AssetLoader loader(assets_.path());
        std::vector<LoadError> errors;
        World world;
        // The batch holds back the components' hooks until the whole screen has been built, so no
        // hook runs while a later object is still to come.
        world.beginBatch();
        // `objects` is a comma-separated list without its brackets, so a caller can pass one
        // object or several. Their order decides the index that appears in error paths.
        loader.loadScreenJson(world, R"({"objects": [)" + objects + "]}", kFile, errors);
        world.endBatch();
        world.flushDestroyed();
        return messages(errors);
    }
    // Gives one object with one component and no fields. A holder loaded this way may bring errors
    // of its own, so the tests look for one message and do not compare the whole list.
    static std::string object(const std::string& name, const char* type) {
        return R"({"name": ")" + name + R"(", "components": [{"type": ")" + type + R"("}]})";
    }
    // The path points at the first component of the first object, so the holder must come first in
    // the text given to load(). For Gem and Pool the part after the file name reads
    // "/objects/0/components/0: Gem needs an active Pool on the screen".
    std::string missing() const {
        return kFile + ": /objects/0/components/0: " + GetParam().holder + " needs an active " +
               GetParam().needed + " on the screen";
    }
    // Compares whole strings, so the wording in missing() must equal the loader's in full. The
    // first test proves that wording for each link, which gives its absence in the second test a
    // meaning.
    static bool has(const std::vector<std::string>& errors, const std::string& message) {
        return std::find(errors.begin(), errors.end(), message) != errors.end();
    }

    AssetFolder assets_;
};

TEST_P(RequiredLinks, AScreenWithoutTheNeededClassIsRefusedAtTheHolder) {
    const std::vector<std::string> errors = load(object("Holder", GetParam().holder));
    EXPECT_TRUE(has(errors, missing())) << ::testing::PrintToString(errors);
}

// The needed object goes second to leave the holder at index 0. Only this link is judged: a Gem
// with a Pool still lacks its ScoreManager, so other errors may remain.
TEST_P(RequiredLinks, WithTheNeededClassOnTheScreenThatLinkIsMet) {
    const std::vector<std::string> errors =
        load(object("Holder", GetParam().holder) + ", " + object("Needed", GetParam().needed));
    EXPECT_FALSE(has(errors, missing())) << ::testing::PrintToString(errors);
}

INSTANTIATE_TEST_SUITE_P(Classes, RequiredLinks, ::testing::ValuesIn(allLinks()),
                         [](const testing::TestParamInfo<Link>& info) {
                             // Names the test after its link, as in Gem_needs_Pool. GoogleTest
                             // accepts letters, digits and underscores here and refuses a repeated
                             // name, so a pair may stand in the tables only once.
                             return std::string(info.param.holder) + "_needs_" + info.param.needed;
                         });

} // namespace
} // namespace updraft::test
