/*
 * Scales both channels of each frame by one shared gain, which carries over between calls so
 * consecutive blocks join smoothly.
 */
#include "platform/media/MixLimiter.h"

#include <algorithm>
#include <cmath>

namespace updraft {

MixLimiter::MixLimiter(int sampleRate)
    : release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(sampleRate)))) {}

void MixLimiter::process(float* samples, size_t frames) {
    for (size_t n = 0; n < frames; ++n) {
        float& left = samples[2 * n];
        float& right = samples[2 * n + 1];
        const float peak = std::max(std::fabs(left), std::fabs(right));
        const float wanted = peak > kCeiling ? kCeiling / peak : 1.0f;
        // A peak of twice the ceiling takes the gain to 0.5 within that same frame.
        gain_ = wanted < gain_ ? wanted : gain_ + (wanted - gain_) * release_;
        left *= gain_;
        right *= gain_;
    }
}

} // namespace updraft
