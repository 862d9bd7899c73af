#pragma once

#include "platform/media/SoundSource.h"

namespace updraft {

// Switching a source on plays it (its level data plays it on activation); switching it off stops it.
// Switching it to what it already is changes nothing, so a source can be switched every frame.
inline void switchSound(SoundSource* source, bool on) {
    if (source != nullptr && source->enabled() != on) {
        source->setEnabled(on);
    }
}

} // namespace updraft
