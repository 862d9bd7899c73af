/*
 * Plays numbered effects and randomly chosen music, and switches the sound mixer parameter between
 * on and silent. The first copy becomes the shared instance and survives screen loads, so ranNum
 * and m_numbers carry over from one music choice to the next. Effects and music share a lookup
 * that gives null for a bad index, and nothing is then played.
 */
#include "game/presentation/AudioManager.h"

#include "game/run/PrefKeys.h"
#include "platform/core/Random.h"
#include "platform/media/Mixer.h"
#include "platform/media/SoundSource.h"
#include "platform/prefs/PrefStore.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <algorithm>

namespace updraft {

namespace {

constexpr size_t kTracks = 5;
constexpr size_t kSoundNumbers = 10;

// A number beyond the table or an empty slot is the level data's fault; it plays nothing.
SoundSource* at(const std::vector<SoundSource*>& sources, int index) {
    if (index < 0 || static_cast<size_t>(index) >= sources.size()) {
        return nullptr;
    }
    return sources[static_cast<size_t>(index)];
}

bool hasEmptySlot(const std::vector<SoundSource*>& sources) {
    return std::find(sources.begin(), sources.end(), nullptr) != sources.end();
}

} // namespace

void AudioManager::onCreated() {
    if (instance != nullptr) {
        // The later copy leaves before registering, so instance keeps pointing at the first.
        world().destroy(&object());
        return;
    }
    registerInstance();
    object().keepAcrossLoads();
}

void AudioManager::checkLoaded(std::vector<std::string>& problems) const {
    if (music.size() != kTracks || hasEmptySlot(music)) {
        problems.push_back("music needs five sound sources, tracks 0 .. 4");
    }
    // Extra sounds are accepted here, while music must have exactly five.
    if (sounds.size() < kSoundNumbers || hasEmptySlot(sounds)) {
        problems.push_back("sounds needs a sound source for each of the sound numbers 0 .. 9");
    }
}

void AudioManager::PlaySound(int soundNumber) {
    if (SoundSource* s = at(sounds, soundNumber)) {
        s->Play();
    }
}

void AudioManager::PlayRandomMusic() {
    for (SoundSource* track : music) {
        if (track != nullptr) {
            track->Stop();
        }
    }
    // The old track is left out of the draw so it cannot follow itself. With ranNum 2 and the list
    // 0 1 2 3 4, the draw is from 0 1 3 4; index 2 picks 3, and the list ends as 0 1 3 4 2.
    const int oldTrack = ranNum;
    // A track number set from outside that is not in the list is not put into it.
    const size_t removed = std::erase(m_numbers, oldTrack);
    // When the current track was the only number, ranNum stays and the same track starts again.
    if (!m_numbers.empty()) {
        ranNum = m_numbers[static_cast<size_t>(Random::range(0, static_cast<int>(m_numbers.size())))];
    }
    if (removed > 0) {
        m_numbers.push_back(oldTrack);
    }
    if (SoundSource* track = at(music, ranNum)) {
        track->Play();
    }
}

void AudioManager::PauseSoundOn() {
    // A stored 0 is what the settings write for on, so a player's choice of off stays silent.
    if (PrefStore::current().getInt(PrefKeys::Sound) == 0 && m_mixer) {
        Mixer::setFloat(MixerParameters::Sound, MixerParameters::On);
    }
}

void AudioManager::PauseSoundOff() {
    if (m_mixer) {
        Mixer::setFloat(MixerParameters::Sound, MixerParameters::Off);
    }
}

} // namespace updraft
