/*
 * Loads a small level from JSON text and checks that the balloon's controller gets its fields and
 * references from it, or that the load is refused with an exact error. The fixture registers the
 * component types, and load then parses the level afresh, lets the test alter the balloon's
 * component and passes the result to the loader. The good case leaves the text as it is, while
 * each bad case breaks one requirement. Errors collect in the fixture's list, and no frame is run.
 */
#include "game/player/BalloonController.h"
#include "game/player/DragControl.h"
#include "game/player/PlayerComponents.h"
#include "platform/data/AssetLoader.h"
#include "platform/data/Registry.h"
#include "platform/media/AudioComponents.h"
#include "platform/media/MediaComponents.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/SoundSource.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace updraft::test {
namespace {

// A level's balloon as a screen file describes it; the balloon is object 3.
const char* const kLevel = R"({"objects": [
  {"name": "Lanes", "children": [{"name": "L", "position": [-1.5, 0]}, {"name": "M"},
                                 {"name": "R", "position": [1.5, 0]}]},
  {"name": "Top", "position": [0, 2.5]},
  {"name": "Bottom", "position": [0, -3.2]},
  {"name": "Balloon", "tag": "Balloon",
   "components": [{"type": "BalloonController", "top": "/Top", "bottom": "/Bottom",
                   "horPos": ["/Lanes/L", "/Lanes/M", "/Lanes/R"], "gravity": 0.3,
                   "sideEnginesGO": "/Balloon/Side", "mainEngines": ["/Balloon/Main0", "/Balloon/Main1"],
                   "sideEngines": ["/Balloon/Side/S0", "/Balloon/Side/S1"], "engineSfxVer": "/Balloon/Ver",
                   "engineSfxHor": "/Balloon/Hor", "engineDouble": "/Balloon/Double"}],
   "children": [
     {"name": "Main0", "components": [{"type": "ParticleEffect"}]},
     {"name": "Main1", "components": [{"type": "ParticleEffect"}]},
     {"name": "Side", "active": false, "children": [
       {"name": "S0", "components": [{"type": "ParticleEffect"}]},
       {"name": "S1", "components": [{"type": "ParticleEffect"}]}]},
     {"name": "Ver", "components": [{"type": "SoundSource"}]},
     {"name": "Hor", "components": [{"type": "SoundSource"}]},
     {"name": "Double", "components": [{"type": "SoundSource"}]}]},
  {"name": "Steering", "components": [{"type": "DragControl"}]}
]})";

class BalloonLevelDataTest : public ::testing::Test {
protected:
    // The component types have to be registered before a load, because the level names them only
    // by string.
    void SetUp() override {
        Time::reset();
        registerMediaComponents(Registry::global());
        registerAudioComponents(Registry::global());
        registerPlayerComponents(Registry::global());
    }

    // Each call starts from the unchanged text, so edits never carry over from one case to the
    // next. The change receives the first component of object 3, the BalloonController; an object
    // added ahead of the balloon in kLevel would shift that index and the location expected in
    // errors. The path serves as the name reported in errors, while the content comes from the
    // dumped JSON.
    bool load(const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json screen = nlohmann::json::parse(kLevel);
        change(screen["objects"][3]["components"][0]);
        return loader.loadScreenJson(world, screen.dump(), "assets/screens/2-level1.json", errors);
    }

    AssetLoader loader{"assets"};
    std::vector<LoadError> errors;
    World world;
};

TEST_F(BalloonLevelDataTest, ALevelSetsTheBalloonAndTheSteeringByTheirFieldNames) {
    // The list is tested for emptiness first because the message would otherwise read errors[0]
    // when nothing was reported.
    ASSERT_TRUE(load([](nlohmann::json&) {})) << (errors.empty() ? "" : errors[0].toString());
    auto* b = world.find("/Balloon")->getComponent<BalloonController>();
    ASSERT_NE(b, nullptr);
    // Both instance pointers have to be set by loading alone, since no frame has run.
    EXPECT_EQ(BalloonController::instance, b);
    ASSERT_EQ(b->horPos.size(), 3u);
    EXPECT_EQ(b->horPos[2], world.find("/Lanes/R"));
    EXPECT_EQ(b->bottom, world.find("/Bottom"));
    EXPECT_FLOAT_EQ(b->gravity, 0.3f);
    ASSERT_EQ(b->sideEngines.size(), 2u);
    // The Side object is inactive in the level, yet references to its children must still resolve.
    EXPECT_EQ(b->sideEngines[1], world.find("/Balloon/Side/S1")->getComponent<ParticleEffect>());
    EXPECT_EQ(b->engineDouble, world.find("/Balloon/Double")->getComponent<SoundSource>());
    EXPECT_NE(DragControl::instance, nullptr);
}

// One edit that breaks the balloon's component, and the full error text it must produce.
struct BadLevelCase {
    const char* name;
    std::function<void(nlohmann::json&)> change;
    const char* message;
};

TEST_F(BalloonLevelDataTest, ABalloonWithoutItsLanesFloorOrTablesIsRefusedWithItsPlace) {
    const BadLevelCase cases[] = {
        {"two lanes",
         [](nlohmann::json& c) {
             // Two plain strings in braces become a JSON array; nlohmann makes an object only when
             // every element is itself a pair starting with a string.
             c["horPos"] = {"/Lanes/L", "/Lanes/R"};
         },
         "horPos needs three lane anchors, left to right"},
        {"no floor", [](nlohmann::json& c) { c.erase("bottom"); },
         "top and bottom (the ceiling and the floor) are required"},
        {"a short table",
         [](nlohmann::json& c) {
             // Two entries stand where levels 0 to 8 need nine. The level text gives none of the
             // three tables, so this one short table is enough for the refusal.
             c["boostTimeArray"] = {1.5, 1.5};
         },
         "horSpeedArray, verSpeedArray and boostTimeArray need one entry for each of the engine levels 0 .. "
         "8"},
    };
    for (const BadLevelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's load does not empty the list, so without this the count of one would
        // include errors from earlier rows.
        errors.clear();
        EXPECT_FALSE(load(c.change));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].file, "assets/screens/2-level1.json");
        EXPECT_EQ(errors[0].location, "/objects/3/components/0");
        EXPECT_EQ(errors[0].message, c.message);
    }
}

} // namespace
} // namespace updraft::test
