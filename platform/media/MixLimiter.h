#pragma once

#include <cstddef>

namespace updraft {

// A peak limiter for the final stereo mix: the gain drops at once to whatever keeps the louder channel at
// the ceiling and recovers smoothly afterwards, so a pile of explosions gets quieter instead of clipping.
// Nothing at or below the ceiling is touched once the gain has recovered.
class MixLimiter {
public:
    // -1.5 dBFS: the goal is a peak below -1 dBFS with room for the conversion to 16 bits.
    static constexpr float kCeiling = 0.8414f;
    static constexpr float kReleaseSeconds = 0.25f;

    explicit MixLimiter(int sampleRate = 48000);

    // Interleaved stereo samples, in place.
    void process(float* samples, size_t frames);
    float gain() const { return gain_; }

private:
    float release_;
    float gain_ = 1.0f;
};

} // namespace updraft
