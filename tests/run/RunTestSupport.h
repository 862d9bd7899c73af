#pragma once

#include "game/hazards/ObstacleSpawner.h"
#include "game/player/BalloonController.h"
#include "game/player/DragControl.h"
#include "game/presentation/AudioManager.h"
#include "game/run/Fader.h"
#include "game/run/GameManager.h"
#include "game/run/LvlLoader.h"
#include "game/run/ScoreManager.h"
#include "game/tutorial/InfoTextPopUp.h"
#include "platform/media/Animator.h"
#include "platform/media/Image.h"
#include "platform/media/Mixer.h"
#include "platform/media/Text.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/world/Input.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <functional>
#include <string>
#include <vector>

namespace updraft::test {

inline AnimatorState animState(const std::string& name, float length) {
    AnimatorState s;
    s.name = name;
    s.length = length;
    return s;
}

// Waves that never come: only the scheduler the game manager resets at each countdown.
class IdleWaves : public ObstacleSpawner {
public:
    void onFirstFrame() override {}
    void onFrame() override {}
};

// A level screen in miniature, rebuilt by the world's screen loader for every screen it is asked for:
// the run's components and the objects they point at. Screens 2 .. 7 and 9 are levels; any other is a
// menu with only a sound manager, a loader and a curtain. The balloon and the steering are switched off once
// a screen is up, so a test decides whether the balloon is alive.
class TinyGame {
public:
    static constexpr int kClouds = 2;
    static constexpr int kLooks = 6;

    TinyGame() {
        Time::reset();
        Mixer::reset();
        PrefStore::setCurrent(&prefs);
        world.setScreenLoader([this](World& w, int index) {
            loads.push_back(index);
            build(w, index);
            return true;
        });
    }
    ~TinyGame() {
        PrefStore::setCurrent(nullptr);
        Time::reset();
        Mixer::reset();
    }
    TinyGame(const TinyGame&) = delete;
    TinyGame& operator=(const TinyGame&) = delete;

    static bool isLevel(int screen) { return (screen >= 2 && screen <= 7) || screen == 9; }
    static std::string look(int n) { return "clouds/look" + std::to_string(n); }
    static float soundMixer() {
        float dB = 1.0f;
        Mixer::getFloat(MixerParameters::Sound, dB);
        return dB;
    }

    // Loads a screen as at app start and holds the balloon alive (or not).
    void start(int screen, bool balloonAlive = true) {
        world.loadScreenNow(screen);
        holdBalloon(balloonAlive);
    }
    // Another screen from nothing: no saved progress, game time 0, no loads seen (one case of a table).
    // The change goes through a frame, as in the game.
    void restart(int screen, bool balloonAlive = true) {
        world.loadScreen(screen);
        world.frame(kDt, {});
        prefs.deleteAll();
        Time::reset();
        loads.clear();
        holdBalloon(balloonAlive);
    }
    void holdBalloon(bool alive) {
        if (BalloonController::instance != nullptr) {
            BalloonController::instance->setEnabled(false);
            BalloonController::instance->balloonAlive = alive;
        }
        if (DragControl::instance != nullptr) {
            DragControl::instance->setEnabled(false);
        }
    }

    void frames(int n, InputFrame input = {}) {
        for (int i = 0; i < n; ++i) {
            world.frame(kDt, input);
        }
    }
    // Frames of 1/60 s until `seconds` of unscaled time have passed.
    void seconds(float seconds) { frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    void back() {
        InputFrame input;
        input.backWentDown = true;
        frames(1, input);
    }

    WorldObject* pauseMenu() const { return world.find("/UI/PauseMenu"); }
    WorldObject* countDown() const { return world.find("/UI/CountDown"); }
    Text* popUpText() const { return world.find("/UI/PopUp/Line")->getComponent<Text>(); }
    Text* scoreText() const { return world.find("/UI/Score")->getComponent<Text>(); }
    Text* coinText() const { return world.find("/UI/Coins")->getComponent<Text>(); }
    Image* cloud(int n) const {
        return world.find("/Curtain/Cloud" + std::to_string(n))->getComponent<Image>();
    }
    Animator* curtain() const { return world.find("/Curtain")->getComponent<Animator>(); }
    Animator* popUp() const { return world.find("/UI/PopUp")->getComponent<Animator>(); }

    static constexpr float kDt = 1.0f / 60.0f;

    MemoryPrefStore prefs;
    World world;
    std::vector<int> loads;
    // The look the level data gives the clouds.
    std::string levelLook = "clouds/level";
    // Builds objects that come before the run's in every screen.
    std::function<void(World&)> buildFirst;

private:
    void build(World& w, int screen) {
        if (buildFirst) {
            buildFirst(w);
        }
        // The first sound manager lives on across loads; the copies of later screens remove themselves.
        w.createObject("Audio")->addComponent<AudioManager>();
        w.createObject("Loader")->addComponent<LvlLoader>();
        buildCurtain(w, isLevel(screen));
        if (!isLevel(screen)) {
            return;
        }
        WorldObject* ui = w.createObject("UI");
        buildRun(w, ui);
        buildPopUp(w, ui);
        WorldObject* balloon = w.createObject("Balloon");
        balloon->addComponent<BalloonController>();
        balloon->addComponent<DragControl>();
        w.createObject("Waves")->addComponent<IdleWaves>();
    }

    void buildCurtain(World& w, bool inLvl) {
        WorldObject* curtain = w.createObject("Curtain");
        auto* anim = curtain->addComponent<Animator>();
        anim->states = {animState("Open", 1.0f), animState("FadeIn", 1.0f)};
        auto* fader = curtain->addComponent<Fader>();
        fader->anim = anim;
        fader->inLvl = inLvl;
        for (int n = 0; n < kLooks; ++n) {
            fader->sprites.push_back(SpriteRef{look(n)});
        }
        for (int n = 0; n < kClouds; ++n) {
            auto* cloud = w.createObject("Cloud" + std::to_string(n), curtain)->addComponent<Image>();
            cloud->sprite = SpriteRef{levelLook};
            fader->clouds.push_back(cloud);
        }
    }

    void buildRun(World& w, WorldObject* ui) {
        WorldObject* pauseMenu = w.createObject("PauseMenu", ui);
        pauseMenu->setActive(false);
        WorldObject* countDown = w.createObject("CountDown", ui);
        countDown->setActive(false);
        auto* game = w.createObject("GameManager")->addComponent<GameManager>();
        game->pauseMenu = pauseMenu;
        game->startCountDown = countDown;
        auto* score = w.createObject("ScoreManager")->addComponent<ScoreManager>();
        score->pauseMenu = pauseMenu;
        score->scoreText = w.createObject("Score", ui)->addComponent<Text>();
        score->coinText = w.createObject("Coins", ui)->addComponent<Text>();
        score->gemMultiplier = 1;
    }

    void buildPopUp(World& w, WorldObject* ui) {
        WorldObject* popUp = w.createObject("PopUp", ui);
        auto* anim = popUp->addComponent<Animator>();
        anim->states = {animState("Hidden", 0.0f), animState("PopUp", 1.5f), animState("PopUpLong", 3.0f)};
        auto* line = popUp->addComponent<InfoTextPopUp>();
        line->anim = anim;
        line->text = w.createObject("Line", popUp)->addComponent<Text>();
    }
};

} // namespace updraft::test
