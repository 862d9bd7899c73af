#pragma once

#include "platform/data/AssetRefs.h"
#include "platform/world/Component.h"
#include "platform/world/SingleInstance.h"

#include <string>
#include <vector>

namespace updraft {

class Image;

// The music and sound switches of the settings: they store the player's choice, set the mixer and show
// the matching picture. Each screen that has them reads the stored choice again on its first frame.
class AudioMixerController : public Component, public SingleInstance<AudioMixerController> {
public:
    bool m_mixer = true;
    bool on = true;
    bool onSound = true;
    // [0] the music switch, [1] the sound switch.
    std::vector<Image*> audioBtns;
    // [0] music on, [1] music off, [2] sound on, [3] sound off.
    std::vector<SpriteRef> sprites;

    void onCreated() override;
    void onFirstFrame() override;
    void checkLoaded(std::vector<std::string>& problems) const override;

    void MusicSwitch();
    void SoundSwitch();
    void RefreshMusic();
    void RefreshSound();

private:
    // One switch: its stored key, mixer parameter, button and its "on" picture (the "off" one follows).
    struct Switch {
        const char* key;
        const char* parameter;
        size_t button;
        size_t onSprite;
    };

    void Refresh(const Switch& s, bool& state);
    void Toggle(const Switch& s, bool& state);
    void Apply(const Switch& s, bool state);
    void Show(size_t button, size_t sprite);
};

} // namespace updraft
