#pragma once

#include "PlayerTestWorld.h"
#include "game/hazards/ItemSpawner.h"
#include "game/hazards/ObstacleSpawner.h"
#include "game/hazards/Pool.h"
#include "game/hazards/PoolKinds.h"
#include "game/player/BalloonCollisions.h"
#include "game/player/BalloonWreck.h"
#include "game/player/Face.h"
#include "game/player/Thorns.h"
#include "game/run/GameManager.h"
#include "game/run/ScoreManager.h"
#include "game/services/AdsInGameMenu.h"
#include "game/services/AdsManager.h"
#include "hazards/PoolTestWorld.h"
#include "platform/media/Animator.h"
#include "platform/media/Button.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/Sprite.h"
#include "platform/physics/CapsuleArea.h"
#include "platform/physics/CircleArea.h"
#include "platform/physics/ContactSystem.h"
#include "platform/services/LocalAds.h"
#include "platform/services/Services.h"

#include <memory>
#include <string>

namespace updraft::test {

// A level run around the balloon: the run controller, the score keeper, the pool with the explosion of
// its destruction, a wave scheduler and an item spawner with nowhere to put what they send, the pause menu
// with its resume button, the countdown, the continue menu, the balloon's hit and collecting areas, picture,
// shield and animation, the contact pass and the local ads service in a mode of the test's choosing. It is
// built with the start countdown over.
class CollisionsWorld {
public:
    CollisionsWorld() {
        Services::reset();
        auto localAds = std::make_unique<LocalAds>(":memory:", 0.0f);
        ads = localAds.get();
        ServiceSet set;
        set.ads = std::move(localAds);
        set.completeWithDefaults();
        Services::install(std::move(set));
        game.world.addSystem(&contacts);
        buildRun();
        buildBalloon();
        // Past the start countdown: the balloon flies and its wreck returns to the middle lane.
        seconds(5.1f);
    }
    ~CollisionsWorld() { Services::reset(); }
    CollisionsWorld(const CollisionsWorld&) = delete;
    CollisionsWorld& operator=(const CollisionsWorld&) = delete;

    // Frames as the app runs them: the services deliver their outcomes first.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Services::update(kFrame);
            game.world.frame(kFrame, {});
        }
    }
    void seconds(float s) { frames(static_cast<int>(std::lround(s * 60.0f))); }

    // Another object of that tag touching the balloon from the next contact pass on.
    WorldObject* touch(const std::string& tag) {
        WorldObject* o = game.world.createObject(tag + "Object");
        o->setTag(tag);
        o->setPosition(game.balloonPosition());
        o->addComponent<CircleArea>()->radius = 0.3f;
        frames(1);
        return o;
    }
    void addAdsManager() {
        manager = game.world.createObject("Ads")->addComponent<AdsManager>();
        frames(1);
    }
    // An enemy hit, the enemy gone at once, and the 2 s pause (stretched by the slow motion) over.
    void destroyBalloon() {
        game.world.destroy(touch("Enemy"));
        seconds(4.0f);
    }

    bool menuOpen() const { return adsMenu->activeSelf(); }
    bool saveOffered() const { return menuOpen() && saveBtn->activeSelf(); }
    bool doubleOffered() const { return menuOpen() && doubleBtn->activeSelf(); }
    bool gameOver() const { return pauseMenu->activeSelf() && !backBtn->interactable; }

    ContactSystem contacts;
    // Before the world, which parks copies of it.
    MadeTemplate explosion{"Explosion", nullptr};
    PlayerWorld game;
    LocalAds* ads = nullptr;
    GameManager* manager0 = nullptr;
    ScoreManager* score = nullptr;
    AdsInGameMenu* continueMenu = nullptr;
    Pool* pool = nullptr;
    ItemSpawner* items = nullptr;
    ObstacleSpawner* waves = nullptr;
    AdsManager* manager = nullptr;
    BalloonCollisions* collisions = nullptr;
    WorldObject* pauseMenu = nullptr;
    Button* backBtn = nullptr;
    WorldObject* countDown = nullptr;
    WorldObject* adsMenu = nullptr;
    WorldObject* saveBtn = nullptr;
    WorldObject* doubleBtn = nullptr;
    CapsuleArea* hitArea = nullptr;
    CapsuleArea* collector = nullptr;
    Sprite* picture = nullptr;
    WorldObject* parts = nullptr;
    WorldObject* shieldGo = nullptr;
    ParticleEffect* shieldPieces = nullptr;
    Animator* anim = nullptr;

private:
    WorldObject* hidden(const char* name, WorldObject* parent) {
        WorldObject* o = game.world.createObject(name, parent);
        o->setActive(false);
        return o;
    }
    void buildRun() {
        World& w = game.world;
        WorldObject* ui = w.createObject("UI");
        pauseMenu = hidden("PauseMenu", ui);
        backBtn = w.createObject("Back", pauseMenu)->addComponent<Button>();
        countDown = hidden("CountDown", ui);
        adsMenu = hidden("AdsMenu", ui);
        saveBtn = hidden("SaveBalloon", adsMenu);
        doubleBtn = hidden("DoubleGems", adsMenu);
        manager0 = w.createObject("GameManager")->addComponent<GameManager>();
        manager0->pauseMenu = pauseMenu;
        manager0->startCountDown = countDown;
        score = w.createObject("ScoreManager")->addComponent<ScoreManager>();
        score->pauseMenu = pauseMenu;
        score->gemMultiplier = 1;
        continueMenu = w.createObject("ContinueMenu")->addComponent<AdsInGameMenu>();
        continueMenu->adsMenuGO = adsMenu;
        continueMenu->saveBalloonBtn = saveBtn;
        continueMenu->doubleGemsBtn = doubleBtn;
        pool = w.createObject("Pool")->addComponent<Pool>();
        pool->templates.assign(PoolKinds::Explosion + 1, nullptr);
        pool->templates[PoolKinds::Explosion] = &explosion;
        items = w.createObject("ItemSpawner")->addComponent<ItemSpawner>();
        waves = w.createObject("ObstacleSpawner")->addComponent<ObstacleSpawner>();
        // The thorns ring stays off unless a test brings its own.
        w.createObject("ThornsRing")->addComponent<Thorns>()->setEnabled(false);
        // A wreck with no picture and no effects: bursting and hiding it show nothing.
        w.createObject("BalloonWreck")->addComponent<BalloonWreck>()->setEnabled(false);
        // A face with no pictures: it shows no mood and carries no decoration.
        w.createObject("Face")->addComponent<Face>()->setEnabled(false);
    }
    void buildBalloon() {
        World& w = game.world;
        WorldObject* b = &game.balloon->object();
        b->setTag("Balloon");
        anim = b->addComponent<Animator>();
        anim->states = {state("Idle"), state("Invincible")};
        hitArea = b->addComponent<CapsuleArea>();
        WorldObject* collect = w.createObject("Collector", b);
        collect->setTag("Collector");
        collector = collect->addComponent<CapsuleArea>();
        parts = w.createObject("Parts", b);
        picture = parts->addComponent<Sprite>();
        shieldGo = hidden("Shield", b);
        shieldPieces = w.createObject("ShieldPieces", b)->addComponent<ParticleEffect>();
        shieldPieces->playOnActivate = false;
        shieldPieces->Stop();
        collisions = b->addComponent<BalloonCollisions>();
        collisions->rend = picture;
        collisions->balloon = parts;
        collisions->m_collider = hitArea;
        collisions->collectorCollider = collector;
        collisions->pauseMenu = pauseMenu;
        collisions->backBtn = backBtn;
        collisions->shieldGo = shieldGo;
        collisions->shieldPieces = shieldPieces;
        game.balloon->balloonAlive = true;
        game.startFlying();
    }
    static AnimatorState state(const char* name) {
        AnimatorState s;
        s.name = name;
        s.loop = true;
        s.length = 1.0f;
        return s;
    }
};

} // namespace updraft::test
