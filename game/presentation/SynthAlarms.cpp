#include "game/presentation/SynthAlarms.h"

#include "game/presentation/SynthFilter.h"
#include "game/presentation/SynthLevels.h"
#include "game/presentation/SynthNoise.h"
#include "game/presentation/SynthWave.h"

#include <algorithm>
#include <cstdint>

namespace updraft::synth {

namespace {

struct Beeps {
    float lowHz;
    float highHz;
    // Beeps per second; the tone swaps at every beep.
    float rate;
    // Fraction of each beep that sounds.
    float duty;
    // A slow slide of the pitch between the two tones instead of a jump (a siren).
    bool slide;
};

std::vector<float> renderBeeps(const Beeps& b, float seconds) {
    std::vector<float> out(framesFor(seconds));
    float phase = 0.0f;
    for (size_t n = 0; n < out.size(); ++n) {
        const float t = static_cast<float>(n) * kDt;
        const float beat = t * b.rate;
        const float within = beat - static_cast<float>(static_cast<int>(beat));
        const bool high = (static_cast<int>(beat) % 2) == 1;
        const float hz = b.slide ? b.lowHz + (b.highHz - b.lowHz) * (0.5f + 0.5f * sine(0.5f * beat))
                                 : (high ? b.highHz : b.lowHz);
        const float gate = b.slide ? 1.0f : (within < b.duty ? 1.0f : 0.0f);
        // A square-ish tone: the fundamental with odd harmonics reads through engine noise.
        out[n] = gate * (0.7f * sine(phase) + 0.2f * sine(3.0f * phase) + 0.1f * sine(5.0f * phase));
        phase = advancePhase(phase, hz * kDt);
    }
    return out;
}

struct Hiss {
    float cutoffHz;
    float resonance;
    // Seconds for the level to swell from nothing to full.
    float swell;
    // A tone under the noise (0: none) and its level.
    float toneHz;
    float toneLevel;
    // Slow pulses of the level per second (0: steady) and their depth.
    float pulseHz;
    float pulseDepth;
    uint32_t seed;
};

std::vector<float> renderHiss(const Hiss& h, float seconds) {
    std::vector<float> out(framesFor(seconds));
    SynthNoise noise(h.seed);
    SynthFilter filter(h.cutoffHz, h.resonance);
    float phase = 0.0f;
    for (size_t n = 0; n < out.size(); ++n) {
        const float t = static_cast<float>(n) * kDt;
        filter.process(noise.white());
        const float level = std::min(1.0f, t / h.swell) * (1.0f + h.pulseDepth * sine(h.pulseHz * t));
        out[n] = level * (filter.low() + h.toneLevel * sine(phase));
        phase = advancePhase(phase, h.toneHz * kDt);
    }
    return out;
}

std::vector<float> finished(std::vector<float> out, float fadeOut) {
    fadeEdges(out, 0.01f, fadeOut);
    finishEffect(out);
    return out;
}

} // namespace

std::vector<float> renderRocketAlert() {
    return finished(renderBeeps({1320.0f, 1760.0f, 8.0f, 0.6f, false}, kAlertSeconds), 0.05f);
}

std::vector<float> renderRocketFlight() {
    return finished(renderHiss({1800.0f, 0.9f, 0.25f, 110.0f, 0.25f, 0.0f, 0.0f, 71}, kFlightSeconds), 0.4f);
}

std::vector<float> renderMissileAlert() {
    return finished(renderBeeps({700.0f, 1100.0f, 4.0f, 1.0f, true}, kAlertSeconds), 0.05f);
}

std::vector<float> renderMissileFlight() {
    return finished(renderHiss({3200.0f, 2.5f, 0.2f, 1900.0f, 0.12f, 0.0f, 0.0f, 83}, kFlightSeconds), 0.4f);
}

std::vector<float> renderAsteroidRumble() {
    return finished(renderHiss({140.0f, 1.2f, 0.5f, 45.0f, 0.6f, 1.5f, 0.35f, 97}, kRumbleSeconds), 0.6f);
}

} // namespace updraft::synth
