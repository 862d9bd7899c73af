#pragma once

namespace updraft::synth {

// A state-variable filter (topology-preserving form): stable under fast cutoff changes, with low-, band-
// and high-pass taken from the same state.
class SynthFilter {
public:
    SynthFilter(float cutoffHz, float resonance);

    // resonance 0.5 is gentle (no peak); values towards 20 ring strongly.
    void set(float cutoffHz, float resonance);
    void process(float input) {
        const float v1 = a1_ * (s1_ + g_ * (input - s2_));
        const float v2 = s2_ + g_ * v1;
        s1_ = 2.0f * v1 - s1_;
        s2_ = 2.0f * v2 - s2_;
        low_ = v2;
        band_ = v1;
        high_ = input - k_ * v1 - v2;
    }

    float low() const { return low_; }
    float band() const { return band_; }
    float high() const { return high_; }

private:
    float g_ = 0.0f;
    float k_ = 0.0f;
    float a1_ = 0.0f;
    float s1_ = 0.0f;
    float s2_ = 0.0f;
    float low_ = 0.0f;
    float band_ = 0.0f;
    float high_ = 0.0f;
};

} // namespace updraft::synth
