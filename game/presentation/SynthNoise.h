#pragma once

#include <cstdint>

namespace updraft::synth {

// A small seeded noise source of its own, so every sound renders the same on every run and platform.
class SynthNoise {
public:
    explicit SynthNoise(uint32_t seed) : state_(seed != 0 ? seed : 0x9e3779b9u) {}

    // Uniform in 0 .. 1.
    float uniform() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
    // Uniform in -1 .. 1.
    float white() { return uniform() * 2.0f - 1.0f; }

private:
    // xorshift32: fast, and the zero state (which would stick) is ruled out by the constructor.
    uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

    uint32_t state_;
};

} // namespace updraft::synth
