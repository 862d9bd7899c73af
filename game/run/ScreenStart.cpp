#include "game/run/ScreenStart.h"

#include "game/presentation/AudioManager.h"
#include "game/run/PrefKeys.h"
#include "game/services/AdsManager.h"
#include "platform/media/Mixer.h"
#include "platform/media/SoundSource.h"
#include "platform/prefs/PrefStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/AdsService.h"
#include "platform/services/Services.h"

namespace updraft {

namespace {

constexpr int kFirstLevel = 2;
constexpr int kLastLevel = 7;
constexpr int kStoredOff = 1;

void applyStoredSwitch(const char* key, const char* parameter) {
    const bool off = PrefStore::current().getInt(key) == kStoredOff;
    Mixer::setFloat(parameter, off ? MixerParameters::Off : MixerParameters::On);
}

// The menu's manager lives on across the load into a level; started at a level, it is made here.
// A player always answers the consent dialog before reaching a level; a tester who never did gets the
// service without personalised ads, and no answer is recorded for them.
void startAds(Runtime& runtime) {
    if (AdsManager::instance == nullptr) {
        if (TemplateRef manager = runtime.assets().findTemplate("AdsManager")) {
            runtime.world().instantiate(*manager, {});
        }
    }
    AdsService& ads = Services::ads();
    if (!ads.consentRecorded()) {
        ads.initialize();
    }
}

// The first track, without a draw: a seed then gives the same run whichever screen a script starts on.
void startMusic() {
    applyStoredSwitch(PrefKeys::Music, MixerParameters::Music);
    applyStoredSwitch(PrefKeys::Sound, MixerParameters::Sound);
    AudioManager* audio = AudioManager::instance;
    if (audio != nullptr && !audio->music.empty() && audio->music.front() != nullptr) {
        audio->music.front()->Play();
    }
}

} // namespace

bool startScreen(Runtime& runtime, int screen) {
    if (!runtime.start(screen)) {
        return false;
    }
    if (screen >= kFirstLevel && screen <= kLastLevel) {
        startAds(runtime);
        startMusic();
    }
    return true;
}

} // namespace updraft
