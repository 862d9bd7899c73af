/*
 * Playing state is one flag plus a start time. Nothing clears the flag when a one-shot runs out;
 * isPlaying works out the end afresh on each call.
 */
#include "platform/media/SoundSource.h"

#include "platform/media/AudioClips.h"
#include "platform/world/Time.h"

namespace updraft {

namespace {
uint64_t nextSourceId = 1;
} // namespace

SoundSource::SoundSource() : id_(nextSourceId++) {}

void SoundSource::onActivated() {
    if (playOnActivate) {
        Play();
    }
}

void SoundSource::onDeactivated() {
    Stop();
}

void SoundSource::Play() {
    // A refused Play changes nothing: a clip already running goes on, and plays_ keeps its count.
    if (!isLive() || !clip || AudioClips::duration(clip.name) <= 0.0f) {
        return;
    }
    playing_ = true;
    startedAt_ = Time::unscaledTime();
    ++plays_;
}

void SoundSource::Stop() {
    playing_ = false;
}

bool SoundSource::isPlaying() const {
    if (!playing_) {
        return false;
    }
    return loop || playTime() < AudioClips::duration(clip.name);
}

float SoundSource::playTime() const {
    return playing_ ? static_cast<float>(Time::unscaledTime() - startedAt_) : 0.0f;
}

} // namespace updraft
