#pragma once

#include "platform/data/AssetRefs.h"
#include "platform/media/ChoiceString.h"
#include "platform/world/Component.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace updraft {

struct SoundGroups {
    static constexpr std::array<std::string_view, 2> values{"Sound", "Music"};
};
// Which mixer parameter governs a source: "Sound" (SoundMixer) or "Music" (MusicMixer).
using SoundGroup = ChoiceString<SoundGroups>;

// Plays a clip. The source keeps its own playing state (unscaled time since Play against the clip's
// length), so headless runs see the same state as the game; the audio backend mirrors it.
class SoundSource : public Component {
public:
    ClipRef clip;
    bool loop = false;
    float volume = 1.0f;
    SoundGroup group;
    // Off by default, so that a screen full of sources stays quiet until the game plays them.
    bool playOnActivate = false;

    SoundSource();

    void onActivated() override;
    void onDeactivated() override;

    // Starts the clip from its beginning (a playing source restarts). Does nothing unless live.
    void Play();
    void Stop();

    // A one-shot plays for its clip's length; a looping source until it is stopped.
    bool isPlaying() const;
    // Unscaled seconds since the last Play.
    float playTime() const;
    bool isMusic() const { return group == "Music"; }

    // For the backend: a number unique to this source, and a count of Play calls (a change means "start
    // again from the beginning").
    uint64_t id() const { return id_; }
    uint32_t playCount() const { return plays_; }

private:
    uint64_t id_;
    double startedAt_ = 0.0;
    uint32_t plays_ = 0;
    bool playing_ = false;
};

} // namespace updraft
