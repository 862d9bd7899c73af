/*
 * Loads small screens from JSON text and checks that each class in kNeedPool gives a load error
 * when the screen has no Pool, and that this error is gone once there is one. The class name is
 * the test parameter: holder() puts it into an object description, load() runs that into a fresh
 * World and returns the messages, and has() or poolMissed() searches them.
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

// Every class that takes from the level's pool or gives back to it, whether the screen holds it or a
// template the screen copies later brings it. The code counts on `Pool.instance` for them.
const char* const kNeedPool[] = {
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

const std::string kFile = "assets/screens/2-fixture.json";

class PoolNeeded : public ::testing::TestWithParam<const char*> {
protected:
    // Runs once before the suite's first test, since the loader can build components from their
    // type names only after these are registered.
    static void SetUpTestSuite() { sim::registerComponentsAndClips(); }

    // Every error of loading the screen; the component's own missing fields are among them.
    std::vector<std::string> load(const std::string& objects) {
        AssetLoader loader(assets_.path());
        std::vector<LoadError> errors;
        World world;
        world.beginBatch();
        loader.loadScreenJson(world, R"({"objects": [)" + objects + "]}", kFile, errors);
        world.endBatch();
        world.flushDestroyed();
        return messages(errors);
    }
    // Has to stay first in the object list, because the expected message points at
    // /objects/0/components/0.
    std::string holder() const {
        return R"({"name": "Holder", "components": [{"type": ")" + std::string(GetParam()) + R"("}]})";
    }
    static bool has(const std::vector<std::string>& errors, const std::string& message) {
        return std::find(errors.begin(), errors.end(), message) != errors.end();
    }
    static bool poolMissed(const std::vector<std::string>& errors) {
        return std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
            return e.find("needs a Pool on the screen") != std::string::npos;
        });
    }

    AssetFolder assets_;
};

TEST_P(PoolNeeded, OnAScreenWithoutAPoolIsALoadError) {
    const std::vector<std::string> errors = load(holder());
    EXPECT_TRUE(
        has(errors, kFile + ": /objects/0/components/0: " + GetParam() + " needs a Pool on the screen"))
        << ::testing::PrintToString(errors);
}

// The Pool is listed after its user, so the check must cover the whole screen, not just the
// objects read so far. Other errors, such as missing fields, may remain.
TEST_P(PoolNeeded, WithThePoolOnTheScreenNothingIsMissing) {
    const std::vector<std::string> errors =
        load(holder() + R"(, {"name": "Pool", "components": [{"type": "Pool"}]})");
    EXPECT_FALSE(poolMissed(errors)) << ::testing::PrintToString(errors);
}

// GoogleTest needs unique parameter names, so a class listed twice in kNeedPool would break the
// suite.
INSTANTIATE_TEST_SUITE_P(Classes, PoolNeeded, ::testing::ValuesIn(kNeedPool),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace updraft::test
