/*
 * Checks how the obstacle scheduler picks waves, shows warnings, sends pooled enemies and opens
 * the next cycle. A wave closes endOfCycle, shows its signs, waits, takes enemies from the pool at
 * the warned points, waits again and opens the flag. Tests either start a wave by hand while the
 * balloon is down, or set the balloon alive and let the timer draw one. Pooled objects carry their
 * kind in their names, so the helpers find enemies by walking the world, and tests clear signs and
 * enemies between rounds where old ones would spoil the counts.
 */
#include "game/hazards/ObstacleSpawner.h"
#include "game/hazards/ItemSpawner.h"
#include "game/hazards/Pool.h"
#include "game/hazards/WarningOff.h"
#include "game/player/BalloonController.h"
#include "game/player/DragControl.h"
#include "game/run/GameManager.h"
#include "platform/core/Random.h"
#include "platform/world/Template.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace updraft {
namespace {

// The wave timings set below are whole multiples of this step, so each wait ends on a known frame.
constexpr float kStep = 0.25f;
constexpr int kKinds = 17;

// A pooled object that only carries its kind in its name ("K3").
class KindTemplate : public Template {
public:
    explicit KindTemplate(int kind) : name_("K" + std::to_string(kind)) {}
    const std::string& name() const override { return name_; }
    WorldObject* build(World& world, WorldObject* parent) const override {
        return world.createObject(name_, parent);
    }

private:
    std::string name_;
};

// Keeps the object as well as its kind, because both are needed to give it back to the pool.
struct Enemy {
    int kind;
    Vec3 position;
    WorldObject* object;
};

// A lit warning sign; the index also selects the spawn point of the same side.
struct Shown {
    char side; // 't', 'l' or 'r'
    int index;
};

// A level in miniature: the pool with kinds 0 .. 16, the scheduler with its spawn points and warning
// signs, and a balloon whose liveness the test sets. The balloon starts down, so the scheduler stays idle
// and waves started by hand run undisturbed.
class ObstacleSpawnerTest : public testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        // Fixes the draws. Tests that let the timer choose a wave, or expect both sides to turn
        // up, depend on this seed.
        Random::seed(11);
        for (int k = 0; k < kKinds; ++k) {
            templates_.push_back(std::make_unique<KindTemplate>(k));
            // The pool holds a plain pointer; the fixture's unique_ptr keeps the template alive.
            pool()->templates.push_back(templates_.back().get());
        }
        balloon = world.createObject("Balloon")->addComponent<BalloonController>();
        balloon->setEnabled(false);
        // Switched off, the item spawner only keeps the flags the scheduler sets and reads.
        world.createObject("Items")->addComponent<ItemSpawner>()->setEnabled(false);
        // Switched off, the game manager only says that this is no tutorial.
        world.createObject("Game")->addComponent<GameManager>()->setEnabled(false);
        // Switched off, the steering only takes the countdown's reset in the tests that count down.
        world.createObject("Steering")->addComponent<DragControl>()->setEnabled(false);
        WorldObject* so = world.createObject("Spawner");
        for (int i = 0; i < 3; ++i) {
            // Top points stand at x -1.5, 0 and 1.5. Side points stand at heights 3, 1 and -1, so
            // index 1 is the middle one.
            const float f = static_cast<float>(i);
            spawner()->topPositions.push_back(point(so, "Top", i, {-1.5f + 1.5f * f, 6.0f, 0.0f}));
            spawner()->leftPositions.push_back(point(so, "Left", i, {-4.0f, 3.0f - 2.0f * f, 0.0f}));
            spawner()->rightPositions.push_back(point(so, "Right", i, {4.0f, 3.0f - 2.0f * f, 0.0f}));
            spawner()->warningsTop.push_back(warning(so, "WarnTop", i));
            spawner()->warningsLeft.push_back(warning(so, "WarnLeft", i));
            spawner()->warningsRight.push_back(warning(so, "WarnRight", i));
        }
        spawner()->stObstacles = world.createObject("Cliffs", so);
        // The cliffs start off, so finding them active later means that a wave has switched them
        // on.
        spawner()->stObstacles->setActive(false);
        // These waits come to 4 frames for a top or side warning and 6 for traffic, then 8, 10 and
        // 2 frames until the cycle or pass ends.
        spawner()->warningsLenght = 1.0f;
        spawner()->warningsLenghtOtherT = 1.5f;
        spawner()->cycleLenghtTop = 2.0f;
        spawner()->cycleLenghtSide = 2.5f;
        spawner()->cycleLenghtOtherTraffic = 0.5f;
        // Lets the components take their first frame with the waits already set and the balloon
        // still down, so no wave starts.
        frame();
    }

    // Created on first use, so SetUp can fill the pool and the scheduler without a fixed order;
    // later calls return the same component.
    Pool* pool() {
        if (pool_ == nullptr) {
            pool_ = world.createObject("Pool")->addComponent<Pool>();
        }
        return pool_;
    }
    ObstacleSpawner* spawner() {
        if (spawner_ == nullptr) {
            spawner_ = world.createObject("Scheduler")->addComponent<ObstacleSpawner>();
        }
        return spawner_;
    }

    WorldObject* point(WorldObject* parent, const std::string& name, int i, Vec3 at) {
        WorldObject* o = world.createObject(name + std::to_string(i), parent);
        o->setPosition(at);
        return o;
    }
    WorldObject* warning(WorldObject* parent, const std::string& name, int i) {
        WorldObject* o = world.createObject(name + std::to_string(i), parent);
        // This component switches the sign off again after its time, so a sign can outlast the
        // wave that lit it.
        o->addComponent<WarningOff>();
        o->setActive(false);
        return o;
    }

    void frame() { world.frame(kStep, {}); }
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / kStep + 0.5f); ++i) {
            frame();
        }
    }

    // Lists top signs first, then left, then right, each by rising index.
    std::vector<Shown> shownWarnings() const {
        std::vector<Shown> shown;
        collect(spawner_->warningsTop, 't', shown);
        collect(spawner_->warningsLeft, 'l', shown);
        collect(spawner_->warningsRight, 'r', shown);
        return shown;
    }
    // Needed between waves, as a sign left from the last one would be counted with the new.
    void hideWarnings() {
        for (auto* list : {&spawner_->warningsTop, &spawner_->warningsLeft, &spawner_->warningsRight}) {
            for (WorldObject* w : *list) {
                w->setActive(false);
            }
        }
    }

    // Every pooled object now in play.
    std::vector<Enemy> enemies() const {
        std::vector<Enemy> out;
        for (WorldObject* root : world.roots()) {
            addEnemies(root, out);
        }
        return out;
    }
    void returnEnemies() {
        for (const Enemy& e : enemies()) {
            // Each object goes back under the kind read from its name, so it returns to the queue
            // it came from.
            pool_->ReturnPooledObjectToQueue(e.kind, e.object, false);
        }
    }

    Vec3 pointOf(char side, int i) const {
        const auto& list = side == 't'   ? spawner_->topPositions
                           : side == 'l' ? spawner_->leftPositions
                                         : spawner_->rightPositions;
        return list[static_cast<size_t>(i)]->position();
    }

    // Runs the scheduler until `waves` top or side waves have started and counts the double ones. The
    // test stands in for the cliffs, which end a static-obstacle cycle.
    int doubleWaves(int waves) {
        int started = 0;
        int doubles = 0;
        while (started < waves) {
            frame();
            returnEnemies();
            const size_t shown = shownWarnings().size();
            // Draws from 80 up are left out: traffic shows two signs every time and would pass for
            // a double wave.
            if (shown > 0 && spawner_->cycleNumber < 80) {
                ++started;
                doubles += shown == 2 ? 1 : 0;
            }
            // Clearing the signs on each frame keeps one wave from being counted twice.
            hideWarnings();
            if (spawner_->stObstacles->activeSelf()) {
                spawner_->stObstacles->setActive(false);
                spawner_->endOfCycle = true;
            }
        }
        return doubles;
    }

    World world;
    BalloonController* balloon = nullptr;

private:
    static void collect(const std::vector<WorldObject*>& list, char side, std::vector<Shown>& shown) {
        for (int i = 0; i < static_cast<int>(list.size()); ++i) {
            if (list[static_cast<size_t>(i)]->activeSelf()) {
                shown.push_back({side, i});
            }
        }
    }
    static void addEnemies(WorldObject* o, std::vector<Enemy>& out) {
        const std::string& n = o->name();
        // Parked objects are inactive, so this test leaves just those in play. The digit check
        // keeps std::stoi from being given a name without a number.
        if (o->activeInHierarchy() && n.size() > 1 && n[0] == 'K' && std::isdigit(n[1])) {
            out.push_back({std::stoi(n.substr(1)), o->position(), o});
        }
        for (WorldObject* c : o->children()) {
            addEnemies(c, out);
        }
    }

    std::vector<std::unique_ptr<KindTemplate>> templates_;
    Pool* pool_ = nullptr;
    ObstacleSpawner* spawner_ = nullptr;
};

// Leaves z out, as the spawn points differ in x and y alone.
void expectAt(const Enemy& e, Vec3 p) {
    EXPECT_FLOAT_EQ(e.position.x, p.x);
    EXPECT_FLOAT_EQ(e.position.y, p.y);
}

// ---- The cycle: when waves start and stop ----

TEST_F(ObstacleSpawnerTest, FirstWaveComesOnTheFirstFrameAfterSixSecondsFromTheCountdown) {
    // With 100 on the timer a wave would start at once, so the quiet frames below prove that the
    // new game manager's countdown reset it.
    spawner()->startTimer = 100.0f;
    world.createObject("Run")->addComponent<GameManager>();
    balloon->balloonAlive = true;
    // Twenty-four frames make exactly 6 s, which is not yet past the limit.
    for (int i = 0; i < 24; ++i) {
        frame();
        ASSERT_TRUE(spawner()->endOfCycle) << "frame " << i;
        ASSERT_TRUE(shownWarnings().empty() && !spawner()->stObstacles->activeSelf());
    }
    EXPECT_FLOAT_EQ(spawner()->startTimer, 6.0f);
    frame();
    EXPECT_FALSE(spawner()->endOfCycle);
    // The draw is random here, so either warning signs or the cliffs count as a wave.
    EXPECT_TRUE(!shownWarnings().empty() || spawner()->stObstacles->activeSelf());
}

// The two draws given to the scheduler and what they must produce. A second draw of zero gives a
// single top or side wave, and a higher one a double.
struct DrawCase {
    int a;
    int b;
    int topWarnings;
    int sideWarnings;
    std::set<int> kinds; // allowed kinds of the enemies after the first wait
    int enemies;
    bool cliffs;
};

class ObstacleSpawnerDrawTest : public ObstacleSpawnerTest, public testing::WithParamInterface<DrawCase> {};

TEST_P(ObstacleSpawnerDrawTest, DrawChoosesTheWaveByItsShare) {
    const DrawCase c = GetParam();
    spawner()->StartDrawnWave(c.a, c.b);
    EXPECT_FALSE(spawner()->endOfCycle);
    int top = 0;
    int side = 0;
    for (const Shown& s : shownWarnings()) {
        (s.side == 't' ? top : side) += 1;
    }
    EXPECT_EQ(top, c.topWarnings);
    EXPECT_EQ(side, c.sideWarnings);
    EXPECT_EQ(spawner()->stObstacles->activeSelf(), c.cliffs);
    // Long enough for the slowest warning, 1.5 s for traffic, and too short for a second traffic
    // pair, which would come at 3.5 s.
    seconds(1.5f);
    const std::vector<Enemy> sent = enemies();
    EXPECT_EQ(static_cast<int>(sent.size()), c.enemies);
    for (const Enemy& e : sent) {
        EXPECT_TRUE(c.kinds.count(e.kind)) << "kind " << e.kind;
    }
}

// The cases sit on both edges of each share: 0 to 39 is a top wave, 40 to 79 a side wave, 80 to 94
// traffic and 95 to 99 the cliffs. Traffic and cliffs ignore the second draw.
INSTANTIATE_TEST_SUITE_P(
    Borders, ObstacleSpawnerDrawTest,
    testing::Values(DrawCase{0, 0, 1, 0, {0, 1}, 1, false}, DrawCase{39, 0, 1, 0, {0, 1}, 1, false},
                    DrawCase{39, 2, 2, 0, {0, 1}, 2, false}, DrawCase{40, 0, 0, 1, {2, 3, 4, 5}, 1, false},
                    DrawCase{79, 0, 0, 1, {2, 3, 4, 5}, 1, false},
                    DrawCase{79, 1, 0, 2, {2, 3, 4, 5}, 2, false}, DrawCase{80, 0, 2, 0, {6}, 2, false},
                    DrawCase{94, 3, 2, 0, {6}, 2, false}, DrawCase{95, 0, 0, 0, {}, 0, true},
                    DrawCase{99, 1, 0, 0, {}, 0, true}),
    [](const testing::TestParamInfo<DrawCase>& info) {
        return "draw" + std::to_string(info.param.a) + "_" + std::to_string(info.param.b);
    });

TEST_F(ObstacleSpawnerTest, AStaticObstacleDrawInALevelWithoutACliffRunDrawsAgain) {
    // A level without cliffs has no object here, and the draw must leave the cycle open instead of
    // waiting for an end that never comes.
    spawner()->stObstacles = nullptr;
    spawner()->StartDrawnWave(97, 0);
    EXPECT_TRUE(spawner()->endOfCycle) << "the cycle is open for the next draw";
    EXPECT_TRUE(shownWarnings().empty());
}

TEST_F(ObstacleSpawnerTest, DoubleAtkChanceOneNeverGivesADoubleWaveAndFourGivesThreeInFour) {
    // With all waits at zero, hundreds of waves pass in few frames.
    spawner()->warningsLenght = 0.0f;
    spawner()->warningsLenghtOtherT = 0.0f;
    spawner()->cycleLenghtTop = 0.0f;
    spawner()->cycleLenghtSide = 0.0f;
    spawner()->cycleLenghtOtherTraffic = 0.0f;
    // Already past the 6 s limit, so waves start as soon as the balloon is alive.
    spawner()->startTimer = 7.0f;
    balloon->balloonAlive = true;
    spawner()->doubleAtkChance = 1;
    EXPECT_EQ(doubleWaves(200), 0);
    spawner()->doubleAtkChance = 4;
    const int doubles = doubleWaves(400);
    // Three in four of 400 is 300 doubles; the margin of 40 is over four standard deviations,
    // about 8.7 each.
    EXPECT_GT(doubles, 260);
    EXPECT_LT(doubles, 340);
}

TEST_F(ObstacleSpawnerTest, DeathCutsTheWaveOffAndNoWaveComesUntilStartAllAtacks) {
    balloon->balloonAlive = true;
    // The 25th frame takes the timer to 6.25 s, the first value past the limit, so a wave has just
    // begun.
    seconds(6.25f);
    ASSERT_FALSE(spawner()->endOfCycle);
    // A cliff draw sends no enemies, so the check that death cuts the wave off would prove
    // nothing.
    ASSERT_LT(spawner()->cycleNumber, 95) << "the seed must draw a wave";
    balloon->balloonAlive = false;
    frame();
    EXPECT_FALSE(spawner()->corOnce);
    // The warning wait is at most 1.5 s, so an enemy that was still coming would have appeared.
    seconds(3.0f);
    EXPECT_TRUE(enemies().empty());
    balloon->balloonAlive = true;
    seconds(10.0f);
    // Being alive again is not enough: the cut-off wave never opened the cycle, and only
    // StartAllAtacks() does.
    EXPECT_FALSE(spawner()->endOfCycle);
    hideWarnings();
    spawner()->StartAllAtacks();
    // The call also puts the timer back to zero, so the full 6 s and one frame more pass before
    // the next wave.
    seconds(6.0f);
    EXPECT_TRUE(spawner()->endOfCycle);
    frame();
    EXPECT_FALSE(spawner()->endOfCycle);
}

TEST_F(ObstacleSpawnerTest, StopAllAtacksAbandonsTheWaveBeforeItsEnemy) {
    spawner()->StartDrawnWave(0, 0);
    spawner()->StopAllAtacks();
    // Covers the 1 s warning and the 2 s cycle wait, so the flag staying closed shows that the
    // whole wave was dropped.
    seconds(4.0f);
    EXPECT_TRUE(enemies().empty());
    EXPECT_FALSE(spawner()->endOfCycle);
}

TEST_F(ObstacleSpawnerTest, HowToPlayHoldsTheTimerAndTheWaves) {
    GameManager* gm = world.createObject("Run")->addComponent<GameManager>();
    balloon->balloonAlive = true;
    // Gives the new manager its first frame before the tutorial flag is set and the timer value is
    // read.
    frame();
    gm->howToPlay = true;
    const float held = spawner()->startTimer;
    // More than the 6 s a normal run needs, so a timer that was not held would have started a
    // wave.
    seconds(10.0f);
    EXPECT_FLOAT_EQ(spawner()->startTimer, held);
    EXPECT_TRUE(spawner()->endOfCycle);
    EXPECT_TRUE(enemies().empty());
}

// ---- The waves ----

TEST_F(ObstacleSpawnerTest, TopWaveSendsOneEnemyUnderItsWarningAfterTheWarningWait) {
    for (int round = 0; round < 6; ++round) {
        spawner()->StartDrawnWave(10, 0);
        const std::vector<Shown> shown = shownWarnings();
        ASSERT_EQ(shown.size(), 1u);
        ASSERT_EQ(shown[0].side, 't');
        // One frame short of the 1 s warning, so nothing may be out yet.
        seconds(0.75f);
        EXPECT_TRUE(enemies().empty());
        frame();
        const std::vector<Enemy> sent = enemies();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_LE(sent[0].kind, 1);
        expectAt(sent[0], pointOf('t', shown[0].index));
        // One frame short of the 2 s cycle wait, so the cycle is still closed.
        seconds(1.75f);
        EXPECT_FALSE(spawner()->endOfCycle);
        frame();
        EXPECT_TRUE(spawner()->endOfCycle);
        returnEnemies();
        // Lets the sign switch itself off; left on, it would make two signs in the next round.
        seconds(4.25f);
    }
}

TEST_F(ObstacleSpawnerTest, DoubleWavesNeverUseOnePositionTwice) {
    for (int round = 0; round < 20; ++round) {
        const bool top = round % 2 == 0;
        // Rounds alternate between a top and a side wave, both double through the second draw of
        // 1.
        spawner()->StartDrawnWave(top ? 0 : 40, 1);
        const std::vector<Shown> shown = shownWarnings();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].side, shown[1].side);
        EXPECT_NE(shown[0].index, shown[1].index);
        seconds(1.0f);
        const std::vector<Enemy> sent = enemies();
        ASSERT_EQ(sent.size(), 2u);
        const char side = shown[0].side;
        const std::set<int> kinds = side == 't'   ? std::set<int>{0, 1}
                                    : side == 'l' ? std::set<int>{2, 3}
                                                  : std::set<int>{4, 5};
        // A set drops equal places, so two entries prove two different spawn points.
        std::set<std::pair<float, float>> spots;
        for (const Enemy& e : sent) {
            EXPECT_TRUE(kinds.count(e.kind)) << "kind " << e.kind;
            spots.insert({e.position.x, e.position.y});
        }
        EXPECT_EQ(spots.size(), 2u);
        for (const Shown& s : shown) {
            EXPECT_TRUE(spots.count({pointOf(side, s.index).x, pointOf(side, s.index).y}));
        }
        // Covers the longer of the two cycle waits, 2.5 s for a side wave, so one span serves both
        // kinds.
        seconds(2.5f);
        EXPECT_TRUE(spawner()->endOfCycle);
        returnEnemies();
        hideWarnings();
    }
}

TEST_F(ObstacleSpawnerTest, SideWaveSendsTheKindOfItsSideAtTheWarnedHeightAndEndsAfterCycleLenghtSide) {
    std::set<char> sides;
    for (int round = 0; round < 12; ++round) {
        spawner()->StartDrawnWave(50, 0);
        const std::vector<Shown> shown = shownWarnings();
        ASSERT_EQ(shown.size(), 1u);
        sides.insert(shown[0].side);
        seconds(1.0f);
        const std::vector<Enemy> sent = enemies();
        ASSERT_EQ(sent.size(), 1u);
        if (shown[0].side == 'l') {
            EXPECT_TRUE(sent[0].kind == 2 || sent[0].kind == 3) << sent[0].kind;
        } else {
            EXPECT_TRUE(sent[0].kind == 4 || sent[0].kind == 5) << sent[0].kind;
        }
        expectAt(sent[0], pointOf(shown[0].side, shown[0].index));
        // One frame short of the 2.5 s side wait.
        seconds(2.25f);
        EXPECT_FALSE(spawner()->endOfCycle);
        frame();
        EXPECT_TRUE(spawner()->endOfCycle);
        returnEnemies();
        hideWarnings();
    }
    // Twelve seeded rounds must have used both the left and the right side.
    EXPECT_EQ(sides.size(), 2u);
}

TEST_F(ObstacleSpawnerTest, TrafficWaveSendsSixBalloonsInThreePairs) {
    spawner()->StartDrawnWave(85, 0);
    // Each pass takes 1.5 s of warning and 0.5 s of pause, and the next pair of signs lights on
    // the frame that ends the pause. The loop therefore starts each pass with signs already lit.
    for (int pass = 0; pass < 3; ++pass) {
        const std::vector<Shown> shown = shownWarnings();
        ASSERT_EQ(shown.size(), 2u) << "pass " << pass;
        // Cleared at once, so the next pass sees its own two signs and no older ones.
        hideWarnings();
        seconds(1.25f);
        EXPECT_TRUE(enemies().empty());
        frame();
        const std::vector<Enemy> sent = enemies();
        ASSERT_EQ(sent.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(sent[i].kind, 6);
            // The enemies are listed in tree order, not in the order of the signs, so each is
            // matched against both.
            const bool underAWarning = std::any_of(shown.begin(), shown.end(), [&](const Shown& s) {
                return sent[i].position.x == pointOf('t', s.index).x;
            });
            EXPECT_TRUE(underAWarning);
        }
        EXPECT_NE(sent[0].position.x, sent[1].position.x);
        returnEnemies();
        seconds(0.25f);
        EXPECT_FALSE(spawner()->endOfCycle);
        frame();
    }
    EXPECT_TRUE(spawner()->endOfCycle);
}

TEST_F(ObstacleSpawnerTest, BatCaveWaveSendsTheGivenKindUnderTheGivenTopWarning) {
    // Closed by hand to show that this attack never opens it; it runs inside a cliff cycle, which
    // has its own end.
    spawner()->endOfCycle = false;
    spawner()->TopAtackForStaticObstacles(1, 16);
    const std::vector<Shown> shown = shownWarnings();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].side, 't');
    EXPECT_EQ(shown[0].index, 1);
    seconds(1.0f);
    const std::vector<Enemy> sent = enemies();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].kind, 16);
    expectAt(sent[0], pointOf('t', 1));
    // Far longer than a top wave's 2 s cycle wait, which would have opened the flag by now.
    seconds(5.0f);
    EXPECT_FALSE(spawner()->endOfCycle);
}

TEST_F(ObstacleSpawnerTest, CliffSideAttackComesFromTheMiddleHeightOfEitherSide) {
    std::set<char> sides;
    for (int round = 0; round < 12; ++round) {
        spawner()->SideCliffOffAtk();
        const std::vector<Shown> shown = shownWarnings();
        ASSERT_EQ(shown.size(), 1u);
        ASSERT_NE(shown[0].side, 't');
        EXPECT_EQ(shown[0].index, 1);
        sides.insert(shown[0].side);
        seconds(1.0f);
        const std::vector<Enemy> sent = enemies();
        ASSERT_EQ(sent.size(), 1u);
        const int first = shown[0].side == 'l' ? 2 : 4;
        EXPECT_TRUE(sent[0].kind == first || sent[0].kind == first + 1) << sent[0].kind;
        expectAt(sent[0], pointOf(shown[0].side, 1));
        // This attack stands outside the cycle: the flag was open before it and is left open.
        EXPECT_TRUE(spawner()->endOfCycle);
        returnEnemies();
        hideWarnings();
    }
    EXPECT_EQ(sides.size(), 2u);
}

TEST_F(ObstacleSpawnerTest, TutorialSideWaveSendsTheGivenKindFromTheGivenLeftPosition) {
    // The arguments are the enemy kind, the attack and the position; attack 1 comes from the left.
    spawner()->AtackForHowToPlay(2, 1, 0);
    const std::vector<Shown> shown = shownWarnings();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].side, 'l');
    EXPECT_EQ(shown[0].index, 0);
    seconds(1.0f);
    const std::vector<Enemy> sent = enemies();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].kind, 2);
    expectAt(sent[0], pointOf('l', 0));
}

TEST_F(ObstacleSpawnerTest, TutorialTopWaveUsesTheGivenPositionAndAnUnknownAtackDoesNothing) {
    // Attack 0 is a top wave that picks its own kind, 0 or 1, so the 4 given here is not used.
    spawner()->AtackForHowToPlay(4, 0, 2);
    // Attack 7 matches no wave, so the single sign found below must belong to the call before.
    spawner()->AtackForHowToPlay(4, 7, 1);
    std::vector<Shown> shown = shownWarnings();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].side, 't');
    EXPECT_EQ(shown[0].index, 2);
    seconds(1.0f);
    std::vector<Enemy> sent = enemies();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_LE(sent[0].kind, 1);
    expectAt(sent[0], pointOf('t', 2));
    EXPECT_TRUE(spawner()->endOfCycle);
}

TEST_F(ObstacleSpawnerTest, AWarningShownAgainStaysItsFullTimeFromTheSecondShowing) {
    spawner()->TopAtackForStaticObstacles(1, 0);
    // The first showing alone would end 4.25 s after it began, which is 1.25 s into the second.
    seconds(3.0f);
    spawner()->TopAtackForStaticObstacles(1, 0);
    // At 7 s in all, the sign is still lit, so its time was counted from the second showing at 3
    // s; it goes out on the next frame.
    seconds(4.0f);
    EXPECT_TRUE(spawner()->warningsTop[1]->activeSelf());
    frame();
    EXPECT_FALSE(spawner()->warningsTop[1]->activeSelf());
}

} // namespace
} // namespace updraft
