#pragma once

#include "game/presentation/SynthWave.h"

#include <cmath>

namespace updraft::synth {

// An exponential fall from `start`, stepped once per sample: far cheaper than std::exp per sample. Below
// -120 dB it drops to zero instead of sinking into denormal numbers, which are slow to compute with.
class SynthDecay {
public:
    explicit SynthDecay(float timeConstant, float start = 1.0f)
        : factor_(std::exp(-kDt / timeConstant)), value_(start), floor_(start * 1e-6f) {}

    float next() {
        const float now = value_;
        value_ = value_ > floor_ ? value_ * factor_ : 0.0f;
        return now;
    }

private:
    float factor_;
    float value_;
    float floor_;
};

} // namespace updraft::synth
