/*
 * Turns a cutoff and resonance into the coefficients that process() applies to each sample,
 * leaving the filter's running state untouched.
 */
#include "game/presentation/SynthFilter.h"

#include "game/presentation/SynthWave.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace updraft::synth {

SynthFilter::SynthFilter(float cutoffHz, float resonance) {
    set(cutoffHz, resonance);
}

void SynthFilter::set(float cutoffHz, float resonance) {
    const float nyquistSafe = 0.45f * static_cast<float>(kSampleRate);
    // The tangent below grows without bound towards half the sample rate, so the cutoff stops
    // short of it.
    const float hz = std::clamp(cutoffHz, 10.0f, nyquistSafe);
    g_ = std::tan(std::numbers::pi_v<float> * hz / static_cast<float>(kSampleRate));
    k_ = 1.0f / std::max(resonance, 0.1f);
    a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
}

} // namespace updraft::synth
