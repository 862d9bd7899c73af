/*
 * Checks where a spawner lays out its diamonds when its object is activated, and what it reports
 * when it has too few places. The fixture starts a pool, then sets up an inactive spawner with
 * three places. Tests fill in the vertical offsets, activate the holder and read the positions of
 * the pool copies in use.
 */
#include "game/hazards/StaticGemSpawner.h"
#include "game/hazards/Pool.h"
#include "tests/hazards/PoolTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace updraft::test {
namespace {

// The pool kind of the diamonds, so the fixture needs at least 14 kinds.
constexpr int kStaticGem = 13;

// A spawner at height 3 with three horizontal places at x = -2, 0 and 2; it is activated once the
// pool is up, as the level brings it into play.
class StaticGemSpawnerTest : public ::testing::Test {
protected:
    StaticGemSpawnerTest() : w(14) {
        w.start();
        holder = w.world.createObject("Formation");
        // Kept inactive while it is filled in, because activation is what lays out the formation.
        holder->setActive(false);
        holder->setPosition(Vec3{5.0f, 3.0f, 0.0f});
        spawner = holder->addComponent<StaticGemSpawner>();
        for (float x : {-2.0f, 0.0f, 2.0f}) {
            WorldObject* place = w.world.createObject("Place");
            // The holder's x of 5 and the places' y of -7 appear in no expected position: x comes
            // from the place, y from the holder's height plus the offset.
            place->setPosition(Vec3{x, -7.0f, 0.0f});
            spawner->horPos.push_back(place);
        }
    }

    std::vector<Vec3> diamonds() const {
        std::vector<Vec3> out;
        for (WorldObject* o : w.active(kStaticGem)) {
            out.push_back(o->position());
        }
        return out;
    }

    PoolWorld w;
    WorldObject* holder = nullptr;
    StaticGemSpawner* spawner = nullptr;
};

TEST_F(StaticGemSpawnerTest, AFormationPlacesOneDiamondPerOffsetAtItsPlaceOrAllInTheMiddleColumnInACave) {
    struct Case {
        bool cave;
        std::vector<Vec3> expected;
    };
    const std::vector<Case> cases{
        {true, {{0.0f, 3.0f, 0.0f}, {0.0f, 4.0f, 0.0f}, {0.0f, 5.0f, 0.0f}}},
        {false, {{-2.0f, 3.0f, 0.0f}, {0.0f, 4.0f, 0.0f}, {2.0f, 5.0f, 0.0f}}},
    };
    // Added to the holder's height of 3, these offsets give 3, 4 and 5.
    spawner->verPos = {0.0f, 1.0f, 2.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cave ? "cave" : "open");
        spawner->cave = c.cave;
        holder->setActive(true);
        EXPECT_EQ(diamonds(), c.expected);
        holder->setActive(false);
        // Hands the diamonds back so that the next case counts only its own.
        for (WorldObject* o : w.active(kStaticGem)) {
            w.pool->ReturnPooledObjectToQueue(kStaticGem, o, false);
        }
    }
}

TEST_F(StaticGemSpawnerTest, AFormationNeedsAPlaceForEachDiamondOrTheMiddlePlaceForACave) {
    spawner->verPos = {0.0f, 1.0f, 2.0f, 3.0f};
    std::vector<std::string> problems;
    spawner->checkLoaded(problems);
    EXPECT_EQ(problems, (std::vector<std::string>{"horPos needs 4 places for this formation, has 3"}));

    // A formation without enough places still lays out the diamonds it has places for.
    holder->setActive(true);
    EXPECT_EQ(diamonds().size(), 3u);

    problems.clear();
    spawner->cave = true;
    // The middle column is the second place, so a cave needs two places however many offsets it
    // has.
    spawner->horPos.resize(1);
    spawner->checkLoaded(problems);
    EXPECT_EQ(problems, (std::vector<std::string>{"horPos needs 2 places for this formation, has 1"}));
}

} // namespace
} // namespace updraft::test
