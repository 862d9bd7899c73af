#include "game/presentation/SynthEnvelope.h"

#include "game/presentation/SynthWave.h"

#include <algorithm>
#include <cmath>

namespace updraft::synth {

namespace {
constexpr double kTimeConstants = 5.0;

float perSampleFactor(float timeConstant) {
    return std::exp(-1.0f / (std::max(timeConstant, 0.0005f) * static_cast<float>(kSampleRate)));
}
} // namespace

SynthEnvelope::SynthEnvelope(const Shape& shape, float gateSeconds)
    : attackEnd_(std::max<size_t>(framesFor(shape.attack), 1)),
      gateEnd_(std::max(framesFor(gateSeconds), attackEnd_)),
      attackStep_(1.0f / static_cast<float>(attackEnd_)), sustain_(shape.sustain),
      decayFactor_(perSampleFactor(shape.decay)), releaseFactor_(perSampleFactor(shape.release)) {
    // Five time constants bring a fall down by 43 dB; what is left is lost under the rest of the music
    // and is faded out by the player of the voice.
    length_ = gateEnd_ + framesFor(kTimeConstants * shape.release);
    if (shape.sustain <= 0.0f) {
        // A struck sound that has died away before the key is let go ends there.
        length_ = std::min(length_, attackEnd_ + framesFor(kTimeConstants * shape.decay));
    }
}

} // namespace updraft::synth
