#pragma once

#include "game/presentation/SynthWave.h"

#include <cmath>

namespace updraft::synth {

// The cheapest low-pass there is: one multiply per sample, a gentle 6 dB per octave.
class SynthOnePole {
public:
    explicit SynthOnePole(float cutoffHz) { set(cutoffHz); }

    void set(float cutoffHz) {
        keep_ = std::exp(-6.2831853f * cutoffHz * kDt);
        take_ = 1.0f - keep_;
    }
    // Written so that only one multiply and one add wait on the previous output.
    float process(float input) {
        y_ = y_ * keep_ + input * take_;
        return y_;
    }

private:
    float keep_ = 0.0f;
    float take_ = 0.0f;
    float y_ = 0.0f;
};

} // namespace updraft::synth
