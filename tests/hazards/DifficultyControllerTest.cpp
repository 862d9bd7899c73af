/*
 * Checks the difficulty ramp, which turns the stored engine level and a step from 0 to 2 into
 * enemy speeds and the scheduler's cycle lengths. DifficultyWorld stores the level first, because
 * the ramp reads it on its first frame. The table test then sets a step directly and refreshes,
 * while the other tests let the timer or a beaten boss move the step.
 */
#include "game/hazards/DifficultyController.h"
#include "game/hazards/ObstacleSpawner.h"
#include "game/player/BalloonController.h"
#include "game/run/GameManager.h"
#include "game/run/PrefKeys.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <gtest/gtest.h>

namespace updraft {
namespace {

// The ramp and the scheduler it writes into, with "EngineLvl" stored before the first frame.
class DifficultyWorld {
public:
    // The store is made current before anything in the world can read it. The default diffTime of
    // 100 s keeps the timer from changing the step in tests that run only a frame or so.
    explicit DifficultyWorld(int engineLvl, float diffTime = 100.0f) {
        Time::reset();
        PrefStore::setCurrent(&prefs);
        prefs.setInt(PrefKeys::EngineLvl, engineLvl);
        // Switched off, the game manager only says that this is no tutorial.
        world.createObject("Game")->addComponent<GameManager>()->setEnabled(false);
        spawner = world.createObject("Spawner")->addComponent<ObstacleSpawner>();
        // The balloon stays down, so the scheduler starts no waves by itself.
        world.createObject("Balloon")->addComponent<BalloonController>()->setEnabled(false);
        ramp = world.createObject("Ramp")->addComponent<DifficultyController>();
        ramp->diffTime = diffTime;
    }
    // The current store is a member of this object, so the global pointer must be cleared before
    // the member goes away.
    ~DifficultyWorld() { PrefStore::setCurrent(nullptr); }
    // A copy would have its own store while the global pointer still named the first one, and both
    // destructors would clear it.
    DifficultyWorld(const DifficultyWorld&) = delete;
    DifficultyWorld& operator=(const DifficultyWorld&) = delete;

    void frame(float dt) { world.frame(dt, {}); }

    MemoryPrefStore prefs;
    World world;
    ObstacleSpawner* spawner = nullptr;
    DifficultyController* ramp = nullptr;
};

// One row of expected values. The rows are filled by position, so the order of the fields matters:
// two keys, five speeds, then three cycle lengths.
struct DifficultyCase {
    int engineLvl;
    int diffLvl;
    float top01, top02, side01, side02, traffic;
    float cycleTop, cycleSide, cycleTraffic;
};

class DifficultyTableTest : public testing::TestWithParam<DifficultyCase> {};

TEST_P(DifficultyTableTest, RefreshGivesTheEntryOfTheStepsTableAtTheEngineLevel) {
    const DifficultyCase c = GetParam();
    DifficultyWorld w(c.engineLvl);
    w.frame(1.0f / 60);
    // The ramp keeps the level just as it was stored, even 12; the limit to the highest table
    // entry shows only in the values below.
    ASSERT_EQ(w.ramp->engineLvl, c.engineLvl);
    // The step is written directly, so each row reaches its entry without waiting for the timer;
    // nothing changes until the refresh.
    w.ramp->diffLvl = c.diffLvl;
    w.ramp->RefreshDifficulty();
    EXPECT_FLOAT_EQ(w.ramp->currentTopEnemy01Speed, c.top01);
    EXPECT_FLOAT_EQ(w.ramp->currentTopEnemy02Speed, c.top02);
    EXPECT_FLOAT_EQ(w.ramp->currentSideEnemy01Speed, c.side01);
    EXPECT_FLOAT_EQ(w.ramp->currentSideEnemy02Speed, c.side02);
    EXPECT_FLOAT_EQ(w.ramp->currentAnotherTrafficSpeed, c.traffic);
    EXPECT_FLOAT_EQ(w.spawner->cycleLenghtTop, c.cycleTop);
    EXPECT_FLOAT_EQ(w.spawner->cycleLenghtSide, c.cycleSide);
    EXPECT_FLOAT_EQ(w.spawner->cycleLenghtOtherTraffic, c.cycleTraffic);
}

INSTANTIATE_TEST_SUITE_P(
    EngineLevelsAndSteps, DifficultyTableTest,
    testing::Values(DifficultyCase{0, 0, 1.4f, 1.5f, 1.4f, 1.6f, 2.2f, 3.2f, 3.2f, 4.6f},
                    DifficultyCase{4, 0, 2.3f, 2.5f, 2.4f, 2.6f, 2.7f, 2.5f, 2.5f, 3.6f},
                    DifficultyCase{3, 1, 2.6f, 2.7f, 2.4f, 2.6f, 2.8f, 2.4f, 2.4f, 3.5f},
                    DifficultyCase{1, 2, 2.4f, 2.5f, 2.4f, 2.5f, 3.0f, 1.7f, 1.6f, 3.2f},
                    DifficultyCase{4, 2, 3.2f, 3.4f, 2.8f, 2.85f, 3.3f, 1.4f, 1.3f, 2.95f},
                    DifficultyCase{5, 2, 3.5f, 3.6f, 2.85f, 2.9f, 3.4f, 1.35f, 1.25f, 3.0f},
                    DifficultyCase{8, 2, 3.55f, 3.65f, 2.9f, 3.0f, 3.45f, 1.3f, 1.2f, 2.9f},
                    // A damaged save beyond the tables plays at the highest level.
                    DifficultyCase{12, 1, 3.05f, 3.15f, 2.65f, 2.75f, 3.05f, 2.05f, 2.05f, 3.15f}),
    [](const testing::TestParamInfo<DifficultyCase>& info) {
        // Gives names such as engine3_step1. They must be unique, so no two rows may share both
        // level and step.
        return "engine" + std::to_string(info.param.engineLvl) + "_step" + std::to_string(info.param.diffLvl);
    });

TEST(DifficultyControllerTest, FirstFrameReadsTheEngineLevelAndFillsTheSchedulerAtStepZero) {
    DifficultyWorld w(2);
    w.frame(1.0f / 60);
    EXPECT_EQ(w.ramp->diffLvl, 0);
    EXPECT_FLOAT_EQ(w.ramp->currentTopEnemy01Speed, 2.0f);
    EXPECT_FLOAT_EQ(w.spawner->cycleLenghtTop, 2.8f);
    EXPECT_FLOAT_EQ(w.spawner->cycleLenghtOtherTraffic, 4.1f);
}

TEST(DifficultyControllerTest, StepRisesOnTheFirstFrameThatExceedsDiffTimeNotOnReachingIt) {
    DifficultyWorld w(0, 1.0f);
    float timerBefore = 0.0f;
    int frames = 0;
    // Remembers the timer as it was before each frame. When the loop ends, timerBefore is the last
    // value that did not raise the step: exactly 1.0, so reaching diffTime is not enough. The
    // limit of 100 frames stops a ramp that never steps.
    while (w.ramp->diffLvl == 0 && frames < 100) {
        timerBefore = w.ramp->diffTimer;
        w.frame(0.25f);
        ++frames;
    }
    ASSERT_EQ(w.ramp->diffLvl, 1);
    EXPECT_FLOAT_EQ(timerBefore, 1.0f);
    EXPECT_FLOAT_EQ(w.ramp->diffTimer, 0.0f);
    EXPECT_FLOAT_EQ(w.ramp->currentTopEnemy01Speed, 1.6f);
    EXPECT_FLOAT_EQ(w.spawner->cycleLenghtTop, 2.9f);
    // One more frame leaves the timer at zero, so it no longer runs once step one is reached.
    w.frame(0.25f);
    EXPECT_FLOAT_EQ(w.ramp->diffTimer, 0.0f);
}

TEST(DifficultyControllerTest, BeatingTheBossInStepZeroGoesStraightToStepTwoAndStopsTheTimer) {
    DifficultyWorld w(0, 1.0f);
    w.frame(0.25f);
    w.ramp->DifficultyChangedByBoss();
    const float timer = w.ramp->diffTimer;
    // Ten frames are 2.5 s, well over the diffTime of 1 s, so a timer that still ran would show
    // here.
    for (int i = 0; i < 10; ++i) {
        w.frame(0.25f);
    }
    EXPECT_EQ(w.ramp->diffLvl, 2);
    EXPECT_FLOAT_EQ(w.ramp->diffTimer, timer);
    EXPECT_FLOAT_EQ(w.ramp->currentTopEnemy01Speed, 2.1f);
    EXPECT_FLOAT_EQ(w.spawner->cycleLenghtSide, 1.9f);
}

} // namespace
} // namespace updraft
