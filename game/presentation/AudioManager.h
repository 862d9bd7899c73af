#pragma once

#include "platform/media/Mixer.h"
#include "platform/world/Component.h"
#include "platform/world/SingleInstance.h"

#include <string>
#include <vector>

namespace updraft {

class SoundSource;

// The mixer's two volume parameters, in decibels.
namespace MixerParameters {
inline constexpr const char* Music = "MusicMixer";
inline constexpr const char* Sound = "SoundMixer";
inline constexpr float On = 0.0f;
inline constexpr float Off = Mixer::kSilentDb;
} // namespace MixerParameters

// The app's music and numbered sound effects. The first copy lives across every screen change; a copy
// that a later screen brings removes itself, so the track bookkeeping is never lost.
class AudioManager : public Component, public SingleInstance<AudioManager> {
public:
    // Five tracks, 0 .. 4.
    std::vector<SoundSource*> music;
    bool m_mixer = true;
    int ranNum = 0;
    // The tracks a new choice may take; the current one is left out only during the choice.
    std::vector<int> m_numbers{0, 1, 2, 3, 4};
    // Effects by sound number: 0 payout step, 1 power-up, 2 companion, 3 diamond, 4 .. 9 explosions.
    std::vector<SoundSource*> sounds;

    void onCreated() override;
    void checkLoaded(std::vector<std::string>& problems) const override;

    void PlaySound(int soundNumber);
    void PlayRandomMusic();
    void PauseSoundOn();
    void PauseSoundOff();
};

} // namespace updraft
