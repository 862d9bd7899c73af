/*
 * Runs the item spawner in a small level and checks when it drops diamonds, packs and power-ups
 * and when it lets the boss in. Each pooled kind carries a component that logs kind, time and
 * place on activation, so tests read the spawner's work from one shared list. The first frame
 * makes the spawner load its preferences and draw its boss period, so preferences are set before
 * start() and clock overrides after it. Time moves in quarter-second frames, and most checks sit
 * one frame either side of a limit.
 */
#include "game/hazards/ItemSpawner.h"
#include "game/hazards/Cliffs.h"
#include "game/hazards/ObstacleSpawner.h"
#include "game/hazards/Pool.h"
#include "game/player/BalloonCollisions.h"
#include "game/player/BalloonController.h"
#include "game/run/GameManager.h"
#include "game/run/PrefKeys.h"
#include "game/run/ScoreManager.h"
#include "platform/core/Random.h"
#include "platform/media/Image.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/world/Template.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace updraft {
namespace {

// A quarter is exact in binary floating point, so summed frame times hit limits such as 15 or 16
// without rounding error.
constexpr float kStep = 0.25f;
constexpr int kKinds = 16;
constexpr int kDiamond = 7;
constexpr int kPack = 11;
constexpr int kShield = 14;
constexpr int kThorns = 15;

struct Drop {
    int kind;
    double time;
    Vec3 position;
};

// Notes every time its pooled object is taken out of the pool.
class DropLog : public Component {
public:
    DropLog(int kind, std::vector<Drop>* drops) : kind_(kind), drops_(drops) {}
    void onActivated() override {
        // Activations at x 1000 or beyond are not drops, so they stay out of the log.
        if (object().position().x < 1000.0f) {
            drops_->push_back({kind_, Time::time(), object().position()});
        }
    }

private:
    int kind_;
    std::vector<Drop>* drops_;
};

// Builds the pooled objects of one kind, each with a log component that writes to the test's
// shared list.
class LoggedKind : public Template {
public:
    LoggedKind(int kind, std::vector<Drop>* drops)
        : name_("K" + std::to_string(kind)), kind_(kind), drops_(drops) {}
    const std::string& name() const override { return name_; }
    WorldObject* build(World& world, WorldObject* parent) const override {
        WorldObject* o = world.createObject(name_, parent);
        o->addComponent<DropLog>(kind_, drops_);
        return o;
    }

private:
    std::string name_;
    int kind_;
    std::vector<Drop>* drops_;
};

// A level in miniature: the pool, the item spawner with its three drop points, counters and an inert
// boss, the scheduler, and a balloon whose liveness the test sets. Nothing runs until start().
class ItemSpawnerTest : public testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        // A fixed seed makes the random draws repeat from run to run.
        Random::seed(5);
        PrefStore::setCurrent(&prefs);
        pool = world.createObject("Pool")->addComponent<Pool>();
        for (int k = 0; k < kKinds; ++k) {
            // The pool keeps plain pointers, so the fixture owns the templates. Holding them by
            // unique_ptr keeps their addresses fixed while the vector grows.
            templates.push_back(std::make_unique<LoggedKind>(k, &drops));
            pool->templates.push_back(templates.back().get());
        }
        balloon = world.createObject("Balloon")->addComponent<BalloonController>();
        // The controller is switched off so that it cannot change balloonAlive; the test alone
        // decides it.
        balloon->setEnabled(false);
        balloon->balloonAlive = true;
        collisions = world.createObject("Collisions")->addComponent<BalloonCollisions>();
        // Switched off, the game manager only says that this is no tutorial.
        world.createObject("Game")->addComponent<GameManager>()->setEnabled(false);
        scheduler = world.createObject("Scheduler")->addComponent<ObstacleSpawner>();
        // Off by default, so no waves run and its flags change only through the item spawner or
        // the test.
        scheduler->setEnabled(false);
        makeSpawner();
    }
    void TearDown() override {
        // The store is a member of the fixture, so the global pointer to it must be cleared before
        // the fixture goes away.
        PrefStore::setCurrent(nullptr);
        Time::reset();
    }

    void makeSpawner() {
        WorldObject* o = world.createObject("ItemSpawner");
        items = o->addComponent<ItemSpawner>();
        for (int i = 0; i < 3; ++i) {
            WorldObject* p = world.createObject("Drop" + std::to_string(i), o);
            // Gives the points x -1.5, 0 and 1.5, all at y 6.
            p->setPosition({-1.5f + 1.5f * static_cast<float>(i), 6.0f, 0.0f});
            items->spawnPos.push_back(p);
        }
        // Level 3 keeps its stars under starsLvl(2), the key the tests below write and read.
        items->lvlNum = 3;
        items->boss = world.createObject("Boss");
        items->boss->setActive(false);
        items->starUiGo = world.createObject("StarUI");
        items->starUICounter = world.createObject("Bar", items->starUiGo)->addComponent<Image>();
        items->bossUiGo = world.createObject("BossUI");
        items->bossUICounter = world.createObject("Bar", items->bossUiGo)->addComponent<Image>();
    }

    // The first frame both initializes the components and advances the clocks by 0.25 s, so later
    // sums must count it.
    void start() { frame(); }
    void frame() { world.frame(kStep, {}); }
    void seconds(float s) {
        // Adding a half before the cast rounds to the nearest whole frame: 14.75 s gives 59.
        for (int i = 0; i < static_cast<int>(s / kStep + 0.5f); ++i) {
            frame();
        }
    }
    // Keeps the power-up and boss clocks out of a test about the diamonds.
    void diamondsOnly() {
        items->powerUpsTime = 1e9f;
        items->starTime = 1e9f;
    }

    std::vector<Drop> dropsOf(int kind) const {
        std::vector<Drop> out;
        for (const Drop& d : drops) {
            if (d.kind == kind) {
                out.push_back(d);
            }
        }
        return out;
    }
    // Compares the floats exactly, since a drop is expected to take the point's own coordinates; z
    // is left out.
    bool atADropPoint(const Drop& d) const {
        for (WorldObject* p : items->spawnPos) {
            if (p->position().x == d.position.x && p->position().y == d.position.y) {
                return true;
            }
        }
        return false;
    }

    MemoryPrefStore prefs;
    World world;
    std::vector<std::unique_ptr<LoggedKind>> templates;
    std::vector<Drop> drops;
    Pool* pool = nullptr;
    BalloonController* balloon = nullptr;
    BalloonCollisions* collisions = nullptr;
    ObstacleSpawner* scheduler = nullptr;
    ItemSpawner* items = nullptr;
};

TEST_F(ItemSpawnerTest, FirstDiamondWindowDropsSinglesEvery1Point7SecondsForItsFirst12Seconds) {
    // Taken before start(), so the first frame counts towards the drop times.
    const double begin = Time::time();
    start();
    diamondsOnly();
    // With the first frame this makes 15 s. Six drops fall at 1.75 to 10.5 s, a seventh at 12.25 s
    // would be past the 12 s limit, and the window's closing draw needs one frame more, so no pack
    // appears.
    seconds(14.75f);
    const std::vector<Drop> singles = dropsOf(kDiamond);
    // At 0.25 s a frame the single clock passes 1.7 s on its 7th frame: one diamond each 1.75 s.
    ASSERT_EQ(singles.size(), 6u);
    for (size_t i = 0; i < singles.size(); ++i) {
        EXPECT_NEAR(singles[i].time - begin, 1.75 * static_cast<double>(i + 1), 1e-3);
        EXPECT_TRUE(atADropPoint(singles[i]));
    }
    EXPECT_TRUE(dropsOf(kPack).empty());
}

// Each window's closing draw decides both the pack at that moment and whether singles follow.
TEST_F(ItemSpawnerTest, ItemSpawnerDrawOf70OrMoreDropsAPackAndSilencesTheNextWindow) {
    start();
    diamondsOnly();
    int packWindows = 0;
    int singleWindows = 0;
    for (int window = 0; window < 40; ++window) {
        drops.clear();
        // The timer is set to exactly zero when a window closes, so the exact comparison is sound.
        // The body has to run first because the timer may start a pass anywhere in its window.
        do {
            frame();
        } while (items->spawnTimer != 0.0f);
        const bool pack = items->gemChance >= 70.0f;
        ASSERT_EQ(dropsOf(kPack).size(), pack ? 1u : 0u);
        if (pack) {
            EXPECT_TRUE(atADropPoint(dropsOf(kPack)[0]));
        }
        drops.clear();
        // Stops at 14.75 s, short of the next closing draw, so the log holds this window's drops
        // alone.
        seconds(14.75f);
        EXPECT_EQ(dropsOf(kDiamond).empty(), pack) << "window " << window;
        EXPECT_TRUE(dropsOf(kPack).empty());
        (pack ? packWindows : singleWindows) += 1;
    }
    EXPECT_GT(packWindows, 0);
    // A draw under 70 is the likelier one, so windows with singles must outnumber those with
    // packs.
    EXPECT_GT(singleWindows, packWindows);
}

TEST_F(ItemSpawnerTest, NoDropsWhileTheBalloonIsDownOrTheCliffsPassButAlwaysInABossFight) {
    start();
    diamondsOnly();
    balloon->balloonAlive = false;
    seconds(10.0f);
    EXPECT_TRUE(drops.empty());
    balloon->balloonAlive = true;
    items->spawnActive = false;
    seconds(10.0f);
    EXPECT_TRUE(drops.empty());
    // The cliffs flag and the dead balloon both still forbid drops here, so any diamond shows that
    // the boss fight overrides them.
    items->bossfight = true;
    balloon->balloonAlive = false;
    seconds(10.0f);
    EXPECT_FALSE(dropsOf(kDiamond).empty());
}

TEST_F(ItemSpawnerTest, PowerUpCheckEvery16SecondsSkipsTheDiamondsToTheLast3SecondsOfTheirWindow) {
    start();
    items->starTime = 1e9f;
    // The first frame plus 15.75 s brings the clock to exactly 16, which is not yet past the
    // limit; the next frame triggers the check and resets it.
    seconds(15.75f);
    EXPECT_FLOAT_EQ(items->powerUpsTimer, 16.0f);
    frame();
    EXPECT_FLOAT_EQ(items->powerUpsTimer, 0.0f);
    // The diamond window had closed at 15.25 s and was only about a second old, so the check moved
    // it forward to 12.
    EXPECT_FLOAT_EQ(items->spawnTimer, 12.0f);
    drops.clear();
    // From 12 this reaches 14.75 s, in the part of the window without singles. The half second
    // that follows passes 15 and closes it.
    seconds(2.75f);
    EXPECT_TRUE(dropsOf(kDiamond).empty());
    seconds(0.5f);
    EXPECT_FLOAT_EQ(items->spawnTimer, 0.0f);
    // No upgrade bought: the check never drops an item.
    EXPECT_TRUE(dropsOf(kShield).empty());
    EXPECT_TRUE(dropsOf(kThorns).empty());
}

// Which of the two upgrades count as bought in one round of draws.
struct Unlocks {
    bool shield;
    bool thorns;
};

// Every check draws 0 .. 100 and drops only from 61 on; with both unlocked, 0 .. 20 of a second draw
// picks the shield. The totals over many checks follow 40/101 and 21/100.
TEST_F(ItemSpawnerTest, ItemSpawnerPowerUpDrawsFollowTheUnlockedUpgrades) {
    start();
    // At least one upgrade must be unlocked in each case, because the expected kind below falls
    // through to thorns for whatever is left over.
    for (Unlocks u : {Unlocks{true, false}, Unlocks{false, true}, Unlocks{true, true}}) {
        items->shieldUnlocked = u.shield;
        items->thornsUnlocked = u.thorns;
        int shields = 0;
        int thorns = 0;
        constexpr int kChecks = 4000;
        for (int i = 0; i < kChecks; ++i) {
            drops.clear();
            // The value -1 marks that no second draw was made, which the last check in the loop
            // relies on.
            items->chanceToShield = -1;
            // Past the 16 s limit, so a direct call makes a check at once without any frames.
            items->powerUpsTimer = 17.0f;
            items->PowerUpsSpawning();
            const bool dropped = items->chanceToPowerUp >= 61;
            const int expected = !dropped               ? -1
                                 : u.shield && u.thorns ? (items->chanceToShield <= 20 ? kShield : kThorns)
                                 : u.shield             ? kShield
                                                        : kThorns;
            ASSERT_EQ(drops.size(), dropped ? 1u : 0u);
            if (dropped) {
                ASSERT_EQ(drops[0].kind, expected);
                EXPECT_TRUE(atADropPoint(drops[0]));
            }
            shields += expected == kShield ? 1 : 0;
            thorns += expected == kThorns ? 1 : 0;
            EXPECT_EQ(items->chanceToShield >= 0, u.shield && u.thorns && dropped);
        }
        // About 1584 drops are expected in 4000 checks. With both unlocked this splits into some
        // 333 shields and 1252 thorns; the tolerance of 100 absorbs the spread of the draws.
        const double any = 40.0 / 101.0 * kChecks;
        const double shieldShare = u.shield && u.thorns ? 0.21 : u.shield ? 1.0 : 0.0;
        EXPECT_NEAR(shields, any * shieldShare, 100.0);
        EXPECT_NEAR(thorns, any * (1.0 - shieldShare), 100.0);
    }
}

TEST_F(ItemSpawnerTest, NoPowerUpWhileOneIsOnAndTheClockRestartsWhenTheShieldEnds) {
    // Must be stored before start(), since the first frame turns it into the unlock and the 15 s
    // duration.
    prefs.setInt(PrefKeys::ShieldTime, 1);
    start();
    EXPECT_TRUE(items->shieldUnlocked);
    EXPECT_FLOAT_EQ(items->shieldTime, 15.0f);
    items->starTime = 1e9f;
    items->RestartShieldTime();
    items->shieldIsActive = true;
    collisions->shield = true;
    // After exactly 15 s the shield still holds; it ends on the frame that goes past its duration.
    seconds(15.0f);
    EXPECT_TRUE(items->shieldIsActive);
    EXPECT_GT(items->powerUpsTimer, 14.0f);
    frame();
    EXPECT_FALSE(items->shieldIsActive);
    EXPECT_FALSE(collisions->shield);
    EXPECT_FLOAT_EQ(items->powerUpsTimer, 0.0f);

    // The clock runs on past 16 while thorns are active, but no check is made until they are off.
    items->thornsIsActive = true;
    seconds(30.0f);
    EXPECT_GT(items->powerUpsTimer, 16.0f);
    EXPECT_TRUE(dropsOf(kShield).empty());
    items->ResetPowerUpTimer();
    EXPECT_FLOAT_EQ(items->powerUpsTimer, 0.0f);
}

// An engine level and the shortest boss period it allows; the longest is twice that.
struct EngineCase {
    int engineLvl;
    float x;
};

TEST_F(ItemSpawnerTest, ItemSpawnerBossPeriodIsDrawnFromTheEngineLevelsBaseToTwiceIt) {
    for (EngineCase c : {EngineCase{0, 120.0f}, EngineCase{4, 140.0f}, EngineCase{8, 150.0f}}) {
        prefs.setInt(PrefKeys::EngineLvl, c.engineLvl);
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            Random::seed(seed);
            // Called directly to repeat the draw for each seed and level without building a new
            // spawner.
            items->onFirstFrame();
            EXPECT_GE(items->starTime, c.x);
            EXPECT_LE(items->starTime, 2.0f * c.x);
            EXPECT_FLOAT_EQ(items->starTime2, items->starTime * 0.5f);
        }
    }
}

TEST_F(ItemSpawnerTest, TheBossComes2SecondsAfterTheClockRunsOutWhichStopsTheWaves) {
    start();
    EXPECT_TRUE(items->canSpawnStar);
    EXPECT_TRUE(items->starUiGo->activeSelf());
    EXPECT_FALSE(items->bossUiGo->activeSelf());
    items->starTime = 10.0f;
    scheduler->endOfCycle = true;
    seconds(5.0f);
    // The clock stands at 5.25 of 10 s because of the first frame, so the bar reads 0.525.
    EXPECT_NEAR(items->starUICounter->fillAmount, 0.5f, 0.03f);
    balloon->balloonAlive = false;
    seconds(20.0f);
    // The 20 s with the balloon down must leave the clock where it was, near 5.25.
    EXPECT_NEAR(items->starTimer, 5.0f, 0.3f);
    balloon->balloonAlive = true;
    seconds(5.0f);
    EXPECT_FALSE(scheduler->endOfCycle);
    EXPECT_FALSE(items->starUiGo->activeSelf());
    // A spent clock is thrown far below zero, so counting on cannot make it run out again before
    // it is restarted.
    EXPECT_LT(items->starTimer, -999000.0f);
    // The boss is due 2 s after the clock runs out, so it is absent at 1.75 s and present at 2.25
    // s.
    seconds(1.75f);
    EXPECT_FALSE(items->boss->activeSelf());
    seconds(0.5f);
    EXPECT_TRUE(items->boss->activeSelf());
}

TEST_F(ItemSpawnerTest, ABeatenBossRestartsTheClockWithHalfThePeriodOnTheBossCounter) {
    // With five stars stored the level has none left to give, so the boss counter replaces the
    // star counter.
    prefs.setInt(PrefKeys::starsLvl(2), 5);
    start();
    EXPECT_FALSE(items->canSpawnStar);
    EXPECT_FALSE(items->starUiGo->activeSelf());
    EXPECT_TRUE(items->bossUiGo->activeSelf());
    items->starTime = 12.0f;
    items->starTime2 = 6.0f;
    seconds(12.5f);
    EXPECT_FALSE(items->bossUiGo->activeSelf());
    items->bossfight = true;
    // Long enough to show that the spent clock stays spent during the fight.
    seconds(30.0f);
    EXPECT_LT(items->starTimer, -999000.0f);
    items->bossfight = false;
    items->TurnOnBossTimer();
    EXPECT_TRUE(items->bossUiGo->activeSelf());
    EXPECT_FALSE(items->starUiGo->activeSelf());
    EXPECT_FLOAT_EQ(items->starTime, 6.0f);
    // The boss had come on in the 30 s above; it is switched off so that the last check proves a
    // second arrival.
    items->boss->setActive(false);
    seconds(3.0f);
    EXPECT_NEAR(items->bossUICounter->fillAmount, 0.5f, 0.05f);
    // This makes 8.5 s since the restart: the 6 s clock runs out at 6.25 and the boss follows 2 s
    // later, at 8.25.
    seconds(5.5f);
    EXPECT_TRUE(items->boss->activeSelf());
}

TEST_F(ItemSpawnerTest, AClockRunningOutWhileTheCliffsPassWaitsForThemToGo) {
    WorldObject* cliffsObject = world.createObject("Cliffs");
    Cliffs* cliffs = cliffsObject->addComponent<Cliffs>();
    start();
    items->starTime = 4.0f;
    ASSERT_TRUE(cliffs->cliffsAlive);
    seconds(10.0f);
    EXPECT_TRUE(cliffs->releaseBossAfterCliffs);
    EXPECT_FALSE(items->boss->activeSelf());
    // The clock is not thrown back while the boss waits for the cliffs.
    EXPECT_GT(items->starTimer, 4.0f);
    cliffsObject->setActive(false);
    // No frame runs in between, so switching the cliffs off must itself release the boss.
    EXPECT_LT(items->starTimer, -999000.0f);
    seconds(2.25f);
    EXPECT_TRUE(items->boss->activeSelf());
}

TEST_F(ItemSpawnerTest, RecoveryDuringABossFightBringsTheBossBackAndTheTutorialBossComesAfter40Seconds) {
    start();
    scheduler->endOfCycle = true;
    items->BossAfterBalloonRecover();
    EXPECT_FALSE(scheduler->endOfCycle);
    EXPECT_TRUE(items->boss->activeSelf());

    items->boss->setActive(false);
    collisions->howToPlay = true;
    items->bossReleasingHTP = true;
    // Exactly 40 s is not enough; the boss comes on the following frame.
    seconds(40.0f);
    EXPECT_FALSE(items->starUiGo->activeSelf());
    EXPECT_FALSE(items->bossUiGo->activeSelf());
    EXPECT_FALSE(items->boss->activeSelf());
    frame();
    EXPECT_TRUE(items->boss->activeSelf());
    EXPECT_FALSE(items->bossReleasingHTP);
    // More than two diamond windows have passed, so the tutorial holds back all drops.
    EXPECT_TRUE(drops.empty());
}

// The scheduler reads the boss fight and writes whether items may drop; the score stores the star of
// the spawner's level.
TEST_F(ItemSpawnerTest, SchedulerAndScoreUseTheItemSpawner) {
    scheduler->setEnabled(true);
    scheduler->stObstacles = world.createObject("StaticObstacles");
    scheduler->stObstacles->setActive(false);
    // Set before the first frame, so the scheduler never sees a moment without the fight and its
    // cycle stays open for the whole 10 s.
    items->bossfight = true;
    start();
    items->starTime = 1e9f;
    seconds(10.0f);
    EXPECT_TRUE(scheduler->endOfCycle);
    items->bossfight = false;
    // A draw of 95 or more starts the cliffs, which forbids item drops until the cycle is open
    // again.
    scheduler->StartDrawnWave(97, 0);
    EXPECT_TRUE(scheduler->stObstacles->activeSelf());
    EXPECT_FALSE(items->spawnActive);
    scheduler->endOfCycle = true;
    frame();
    EXPECT_TRUE(items->spawnActive);

    ScoreManager* score = world.createObject("Score")->addComponent<ScoreManager>();
    score->AddStar();
    EXPECT_EQ(prefs.getInt(PrefKeys::starsLvl(2)), 1);
}

} // namespace
} // namespace updraft
