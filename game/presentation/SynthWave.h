#pragma once

#include <cmath>
#include <cstddef>

namespace updraft::synth {

inline constexpr int kSampleRate = 44100;
inline constexpr float kDt = 1.0f / static_cast<float>(kSampleRate);

// Number of sample frames in a span of seconds, rounded to the nearest frame.
size_t framesFor(double seconds);

// Frequency of a MIDI note number (69 = A4 = 440 Hz); fractions detune.
float midiHz(float note);

// Keeps a phase (in cycles) within 0 .. 1.
inline float wrapPhase(float phase) {
    phase -= static_cast<float>(static_cast<int>(phase));
    // Added as a number, not chosen by a branch: modulated phases turn negative at random.
    return phase + static_cast<float>(phase < 0.0f);
}

// One step of a phase accumulator whose step is below one cycle. A branch, unlike in wrapPhase: it is
// taken once a cycle, so it is predicted well, and it keeps the chain from sample to sample short.
inline float advancePhase(float phase, float step) {
    phase += step;
    if (phase >= 1.0f) {
        phase -= 1.0f;
    }
    return phase;
}

inline constexpr int kSineTableSize = 2048;

namespace detail {
// sin(2 pi x) for x in 0 .. 1 by its Taylor series around the nearest of 0, 1/2 and 1, in double, so the
// table below is built at compile time.
constexpr double tableSine(double x) {
    const double centre = x < 0.25 ? 0.0 : (x < 0.75 ? 0.5 : 1.0);
    const double r = 6.283185307179586 * (x - centre);
    double term = r;
    double sum = r;
    for (int k = 1; k < 12; ++k) {
        term *= -r * r / static_cast<double>((2 * k) * (2 * k + 1));
        sum += term;
    }
    return centre == 0.5 ? -sum : sum;
}

struct SineTable {
    float values[kSineTableSize + 1];
};

constexpr SineTable makeSineTable() {
    SineTable table{};
    for (int n = 0; n <= kSineTableSize; ++n) {
        table.values[n] = static_cast<float>(tableSine(static_cast<double>(n) / kSineTableSize));
    }
    return table;
}

inline constexpr SineTable kSineTable = makeSineTable();
} // namespace detail

// sin(2 pi phase) for a phase in cycles (from -8 up), from a table with linear interpolation: within a
// millionth for phases of a few cycles (float rounding grows with the phase) and much cheaper per sample
// than std::sin. Its integer masking needs no branches, so a frequency-modulated phase that jumps about
// costs no more than a steady one.
inline float sine(float phase) {
    const float x = (phase + 8.0f) * static_cast<float>(kSineTableSize);
    const int whole = static_cast<int>(x);
    const float fraction = x - static_cast<float>(whole);
    const float* at = detail::kSineTable.values + (whole & (kSineTableSize - 1));
    return at[0] + fraction * (at[1] - at[0]);
}

// Band-limiting correction for a jump at phase 0 (polyBLEP); dt is the phase step per sample.
inline float polyBlep(float phase, float dt) {
    if (phase < dt) {
        const float t = phase / dt;
        return t + t - t * t - 1.0f;
    }
    if (phase > 1.0f - dt) {
        const float t = (phase - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// Sawtooth falling from 1 to -1 over a cycle, without the harsh aliasing of a naive one.
inline float saw(float phase, float dt) {
    return 1.0f - 2.0f * phase + polyBlep(phase, dt);
}

// Pulse wave with the given duty cycle (0.5 is a square).
inline float pulse(float phase, float dt, float width) {
    float value = phase < width ? 1.0f : -1.0f;
    value += polyBlep(phase, dt);
    value -= polyBlep(wrapPhase(phase + 1.0f - width), dt);
    return value;
}

inline float triangle(float phase) {
    return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
}

} // namespace updraft::synth
