/*
 * Builds the small level in which the boss tests run and gives them short calls to drive it. The
 * constructor creates the neighbours the boss works with, mostly switched off so that they hold
 * state without acting, and then the boss with its body parts. A test then calls start(),
 * activate() and frame() or until(), in that order, and reads or changes the parts through the
 * public pointers. Time passes only through the frame calls, so a test decides exactly how far the
 * fight gets.
 */
#pragma once

#include "game/boss/Boss.h"
#include "game/boss/BossFace.h"
#include "game/boss/MechanicalArms.h"
#include "game/hazards/DifficultyController.h"
#include "game/hazards/ItemSpawner.h"
#include "game/hazards/ObstacleSpawner.h"
#include "game/player/BalloonCollisions.h"
#include "game/player/BalloonController.h"
#include "game/run/GameManager.h"
#include "game/run/PrefKeys.h"
#include "game/run/ScoreManager.h"
#include "game/tutorial/HowToPlay.h"
#include "game/tutorial/InfoTextPopUp.h"
#include "platform/media/Image.h"
#include "platform/media/Sprite.h"
#include "platform/media/Text.h"
#include "tests/hazards/PoolTestWorld.h"

#include <string>
#include <vector>

namespace updraft::test {

inline constexpr int kProjectileKind = 20;
inline constexpr int kExplosionKind = 9;
inline constexpr int kRewardKind = 8;
inline constexpr float kTopY = 5.6f;
// The bottom of the dive, and also the height of the second leftPos anchor, which is placed with
// the same constant.
inline constexpr float kDiveY = -0.5f;
// The alpha of 0.9 is on purpose not 1: the flash is opaque, so a test can tell whether the bar
// got its own alpha back.
inline constexpr Color kBarColor{0.4f, 0.2f, 0.8f, 0.9f};
inline constexpr Color kHurt{1.0f, 0.0f, 0.0f, 1.0f};

// A level in miniature around the boss: the pool (kinds 0 .. 20), the balloon's liveness, the contacts'
// tutorial flag and the tutorial itself, the item spawner's flags, the scheduler, the difficulty ramp, the
// score's boss reward and the pop-up line, and the boss with anchors, spike, ring, star, bar, arms (three
// pieces a side, two guns) and face. The boss is inactive until a test calls activate().
class BossWorld {
public:
    explicit BossWorld(int engineLvl = 0) : pool(21) {
        // Stored before the boss is built and started, because the engine level decides its
        // difficulty, roaming depth and time lost per hit.
        pool.prefs.setInt(PrefKeys::EngineLvl, engineLvl);
        World& w = pool.world;
        balloon = disabled<BalloonController>("Balloon");
        // The boss retreats when this is false, so it has to be true before the first frame.
        balloon->balloonAlive = true;
        collisions = disabled<BalloonCollisions>("Collisions");
        scheduler = disabled<ObstacleSpawner>("Scheduler");
        difficulty = disabled<DifficultyController>("Difficulty");
        score = disabled<ScoreManager>("Score");
        score->bossKillReward = 3;
        popUp = w.createObject("PopUp")->addComponent<InfoTextPopUp>();
        popUp->text = w.createObject("Line", &popUp->object())->addComponent<Text>();
        tutorial = disabled<HowToPlay>("Tutorial");
        disabled<GameManager>("Run");
        items = disabled<ItemSpawner>("Items");
        // Allows the star to be released on the first defeat. Tests that want it kept clear this
        // before activating.
        items->canSpawnStar = true;
        buildBoss();
        // Set last, since bossObject is null until buildBoss() has run. BossAfterBalloonRecover()
        // needs it to bring the boss back.
        items->boss = bossObject;
    }

    void start() { pool.start(); }
    // Brings the boss in at once, as the item spawner does, with no start delay.
    void activate(float startTimer = 0.0f) {
        // The delay has to be in place before the object becomes active, so that the fight starts
        // with it and not with a value left by an earlier appearance.
        boss->startTimer = startTimer;
        bossObject->setActive(true);
    }
    void frame(float dt = kPoolDt) { pool.frame(dt); }
    void frames(int n, float dt = kPoolDt) { pool.frames(n, dt); }
    // Runs frames until `done` holds or `limit` seconds have passed; false when it never held.
    template <class Pred>
    bool until(Pred done, float limit = 30.0f) {
        // The limit is counted in frames at 60 per second, so the default of 30 s allows 1800
        // frames. This fits the default step of frame().
        for (int i = 0; i < static_cast<int>(limit * 60.0f); ++i) {
            if (done()) {
                return true;
            }
            frame();
        }
        // Asked once more so that a condition met by the very last frame still counts. A condition
        // that adds up time is therefore called one time more than the number of frames run.
        return done();
    }
    Vec3 top(int i) const { return topPos[static_cast<size_t>(i)]->position(); }
    Vec3 bossPosition() const { return bossObject->position(); }
    // Counts projectiles that are active now, not shots fired: one that has been parked in the
    // pool drops out.
    size_t shots() const { return pool.active(kProjectileKind).size(); }
    WorldObject& tagged(const std::string& tag) { return pool.tagged(tag); }

    // Holds the world in which the objects below were created. The pointers are not deleted here
    // and must not be used after the pool is gone.
    PoolWorld pool;
    BalloonController* balloon = nullptr;
    BalloonCollisions* collisions = nullptr;
    ObstacleSpawner* scheduler = nullptr;
    DifficultyController* difficulty = nullptr;
    ScoreManager* score = nullptr;
    InfoTextPopUp* popUp = nullptr;
    HowToPlay* tutorial = nullptr;
    ItemSpawner* items = nullptr;
    WorldObject* bossObject = nullptr;
    Boss* boss = nullptr;
    MechanicalArms* arms = nullptr;
    BossFace* face = nullptr;
    std::vector<WorldObject*> topPos;
    std::vector<WorldObject*> lanes;
    WorldObject* star = nullptr;
    WorldObject* barGO = nullptr;
    Image* bar = nullptr;
    WorldObject* vfx = nullptr;

private:
    // The component registers its instance and then stays out of the frame loop.
    template <class T>
    T* disabled(const char* name) {
        T* c = pool.world.createObject(name)->addComponent<T>();
        // Switching off the component leaves its fields readable and writable, which is how the
        // tests use it as plain state.
        c->setEnabled(false);
        return c;
    }
    WorldObject* marker(const std::string& name, Vec3 p, WorldObject* parent = nullptr) {
        WorldObject* o = pool.world.createObject(name, parent);
        o->setPosition(p);
        return o;
    }
    void buildBoss() {
        World& w = pool.world;
        for (int i = 0; i < 3; ++i) {
            // The columns lie at x -1.5, 0 and 1.5. The anchors at the top and the arms' lanes at
            // height 0 share them, so index 1 is the middle in both lists.
            const float x = -1.5f + 1.5f * static_cast<float>(i);
            topPos.push_back(marker("Top" + std::to_string(i), {x, kTopY, 0.0f}));
            lanes.push_back(marker("Lane" + std::to_string(i), {x, 0.0f, 0.0f}));
        }
        barGO = marker("BarGO", {});
        barGO->setActive(false);
        bar = w.createObject("Bar", barGO)->addComponent<Image>();
        bar->color = kBarColor;
        vfx = marker("Vfx", {});
        vfx->setActive(false);
        bossObject = marker("Boss", top(1));
        bossObject->setTag("Boss");
        // Made inactive before the components are added, so the work tied to activation waits
        // until a test calls activate().
        bossObject->setActive(false);
        boss = bossObject->addComponent<Boss>();
        boss->topPos = topPos;
        boss->leftPos = {marker("Left0", {-2.0f, 1.0f, 0.0f}), marker("Left1", {-2.0f, kDiveY, 0.0f})};
        boss->speed = 2.5f;
        boss->bossfightTimer = 45.0f;
        // The parts start at the middle anchor, where the boss also stands, so they have no offset
        // from it and move along as its children.
        boss->mainThorn = marker("Spike", top(1), bossObject);
        boss->thorns = marker("Ring", top(1), bossObject);
        star = marker("Star", top(1), bossObject);
        // Hidden while it belongs to the boss. A first defeat unparents it and makes it visible.
        star->setActive(false);
        boss->star = star;
        boss->bossTimeBar = bar;
        boss->bossTimeBarGO = barGO;
        boss->bossVfx = vfx;
        boss->hurtColor = kHurt;
        buildArms();
        buildFace();
    }
    void buildArms() {
        WorldObject* a = marker("Arms", top(1), bossObject);
        arms = a->addComponent<MechanicalArms>();
        arms->boss = bossObject;
        arms->positions = lanes;
        arms->clampDistance = 0.5f;
        for (int i = 0; i < 3; ++i) {
            arms->piecesL.push_back(marker("L" + std::to_string(i), top(1), a));
            arms->piecesR.push_back(marker("R" + std::to_string(i), top(1), a));
        }
        for (int i = 0; i < 2; ++i) {
            WorldObject* gun = marker("Gun" + std::to_string(i), top(1) + Vec3{0.0f, -0.5f, 0.0f}, a);
            // The guns start with no height at all.
            gun->setLocalScale({1.0f, 0.0f, 1.0f});
            arms->guns.push_back(gun);
        }
        // The boss fires from the same two objects that the arms move, in the same order, which is
        // also what the level loader demands.
        boss->guns = arms->guns;
    }
    void buildFace() {
        WorldObject* f = marker("Face", top(1), bossObject);
        face = f->addComponent<BossFace>();
        face->rend = f->addComponent<Sprite>();
        for (auto* set : {&face->face01, &face->face02, &face->face03}) {
            // The sprite names count moods from 1, while ChangeBossFace() counts from 0: mood 1
            // while looking left shows "face2-left".
            const std::string mood = std::to_string(set == &face->face01 ? 1 : set == &face->face02 ? 2 : 3);
            // The order is fixed, since the face picks by index: 0 is right, 1 is ahead and 2 is
            // left.
            for (const char* look : {"right", "ahead", "left"}) {
                set->push_back(SpriteRef{"face" + mood + "-" + look});
            }
        }
    }
};

} // namespace updraft::test
