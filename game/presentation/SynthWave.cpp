/*
 * Converts seconds to whole frames and note numbers to hertz; note 81 gives 880.
 */
#include "game/presentation/SynthWave.h"

#include <cmath>

namespace updraft::synth {

size_t framesFor(double seconds) {
    return static_cast<size_t>(std::llround(seconds * kSampleRate));
}

float midiHz(float note) {
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

} // namespace updraft::synth
