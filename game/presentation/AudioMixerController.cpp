/*
 * Keeps four things in step for each of two switches: the stored choice, the bool member, the
 * mixer parameter and the picture. The public methods differ in the Switch record and the bool
 * they pass on. Refresh goes from the store to the bool, Toggle from the bool to the store, and
 * both end in Apply. A toggle flips the bool, not the stored value, so the refresh in onFirstFrame
 * has to come before it.
 */
#include "game/presentation/AudioMixerController.h"

#include "game/presentation/AudioManager.h"
#include "game/run/PrefKeys.h"
#include "platform/media/Image.h"
#include "platform/media/Mixer.h"
#include "platform/prefs/PrefStore.h"

#include <algorithm>

namespace updraft {

namespace {

constexpr size_t kButtons = 2;
constexpr size_t kSprites = 4;
// Stored values; anything else (never written by the game) leaves a switch as the level data set it.
constexpr int kStoredOn = 0;
constexpr int kStoredOff = 1;

} // namespace

void AudioMixerController::onCreated() {
    registerInstance();
}

void AudioMixerController::onFirstFrame() {
    RefreshMusic();
    RefreshSound();
}

void AudioMixerController::checkLoaded(std::vector<std::string>& problems) const {
    if (audioBtns.size() != kButtons ||
        std::find(audioBtns.begin(), audioBtns.end(), nullptr) != audioBtns.end()) {
        problems.push_back("audioBtns needs two images: the music switch, then the sound switch");
    }
    if (sprites.size() != kSprites) {
        problems.push_back("sprites needs four pictures: music on, music off, sound on, sound off");
    }
}

void AudioMixerController::MusicSwitch() {
    Toggle({PrefKeys::Music, MixerParameters::Music, 0, 0}, on);
}

void AudioMixerController::SoundSwitch() {
    // Button 1, with picture 2 for on and 3 for off. Switching from on sets onSound to false,
    // stores 1, sets the mixer parameter to Off and shows picture 3.
    Toggle({PrefKeys::Sound, MixerParameters::Sound, 1, 2}, onSound);
}

void AudioMixerController::RefreshMusic() {
    Refresh({PrefKeys::Music, MixerParameters::Music, 0, 0}, on);
}

void AudioMixerController::RefreshSound() {
    Refresh({PrefKeys::Sound, MixerParameters::Sound, 1, 2}, onSound);
}

void AudioMixerController::Refresh(const Switch& s, bool& state) {
    const int stored = PrefStore::current().getInt(s.key);
    if (stored != kStoredOn && stored != kStoredOff) {
        // Leaving here keeps the mixer and the picture as they were too, not just the bool.
        return;
    }
    state = stored == kStoredOn;
    Apply(s, state);
}

void AudioMixerController::Toggle(const Switch& s, bool& state) {
    state = !state;
    PrefStore::current().setInt(s.key, state ? kStoredOn : kStoredOff);
    Apply(s, state);
}

void AudioMixerController::Apply(const Switch& s, bool state) {
    if (m_mixer) {
        Mixer::setFloat(s.parameter, state ? MixerParameters::On : MixerParameters::Off);
    }
    // The picture changes even when m_mixer is false, which holds back only the mixer.
    Show(s.button, state ? s.onSprite : s.onSprite + 1);
}

// A missing button or picture is the level data's fault; the switch then keeps its look.
void AudioMixerController::Show(size_t button, size_t sprite) {
    if (button < audioBtns.size() && audioBtns[button] != nullptr && sprite < sprites.size()) {
        audioBtns[button]->sprite = sprites[sprite];
    }
}

} // namespace updraft
