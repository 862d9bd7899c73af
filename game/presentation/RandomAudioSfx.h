#pragma once

#include "platform/world/Component.h"

namespace updraft {

class SoundSource;

// Lets a recycled object play its own sound on only about half of its appearances, so a crowd of
// identical objects does not sound as one.
class RandomAudioSfx : public Component {
public:
    // A sound source on the same object; the object's own is taken when the level data names none.
    SoundSource* sfx = nullptr;

    void onCreated() override;
    void onActivated() override;
};

} // namespace updraft
