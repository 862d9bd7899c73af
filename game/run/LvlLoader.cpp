#include "game/run/LvlLoader.h"

#include "game/run/Fader.h"
#include "game/run/PrefKeys.h"
#include "game/run/ScoreManager.h"
#include "platform/prefs/PrefStore.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"

namespace updraft {

namespace {

constexpr int kMenuScreen = 1;
// The selected level k (0-based) is screen k + 2.
constexpr int kFirstLevelScreen = 2;
constexpr float kCurtainSeconds = 1.0f;

// The menu and achievements screens hold a loader but no score.
void bankRun() {
    if (ScoreManager::instance != nullptr) {
        ScoreManager::instance->UpdateStats();
    }
}

} // namespace

void LvlLoader::onCreated() {
    registerInstance();
}

void LvlLoader::LoadLvl() {
    ChangeTo(PrefStore::current().getInt(PrefKeys::Lvl) + kFirstLevelScreen);
}

void LvlLoader::LoadMenu() {
    bankRun();
    ChangeTo(kMenuScreen);
}

void LvlLoader::LoadNonGameScenes(int wantedScene) {
    ChangeTo(wantedScene);
}

void LvlLoader::RestartLvl() {
    bankRun();
    ChangeTo(world().screen());
}

void LvlLoader::ChangeTo(int screen) {
    Fader::instance->FadeIn();
    lvl = screen;
    startRoutine(LoadLvlCor());
}

// The screen loaded is `lvl` as it stands when the wait ends, so a second request made while the curtain
// closes decides the screen.
Routine LvlLoader::LoadLvlCor() {
    Time::setTimeScale(1.0f);
    co_await wait(kCurtainSeconds);
    world().loadScreen(lvl);
}

} // namespace updraft
