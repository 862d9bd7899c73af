#pragma once

#include <cstddef>

namespace updraft::synth {

// Attack / decay / sustain / release, stepped once per sample. The attack rises linearly; decay and
// release fall exponentially with the given time constants (seconds to fall to about a third).
class SynthEnvelope {
public:
    struct Shape {
        float attack = 0.005f;
        float decay = 0.3f;
        float sustain = 0.0f;
        float release = 0.1f;
    };

    SynthEnvelope(const Shape& shape, float gateSeconds);

    float next() {
        if (at_ < attackEnd_) {
            level_ = attackStep_ * static_cast<float>(at_ + 1);
        } else if (at_ < gateEnd_) {
            decayPart_ *= decayFactor_;
            level_ = sustain_ + (1.0f - sustain_) * decayPart_;
        } else {
            level_ *= releaseFactor_;
        }
        ++at_;
        return level_;
    }
    // Samples from the start until the sound has faded by about 43 dB.
    size_t length() const { return length_; }

private:
    size_t attackEnd_;
    size_t gateEnd_;
    size_t length_ = 0;
    size_t at_ = 0;
    float attackStep_;
    float sustain_;
    float decayFactor_;
    float releaseFactor_;
    float decayPart_ = 1.0f;
    float level_ = 0.0f;
};

} // namespace updraft::synth
