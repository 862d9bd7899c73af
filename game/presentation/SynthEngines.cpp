/*
 * Builds stereo burner loops that repeat without a seam. For each side, noiseChannel sums bands of
 * looped noise and flicker makes the result swell; finishLoop then takes both sides. Two of the
 * loops also get a hum, added after the flicker so that it stays steady. Tones and swells must fit
 * a whole number of cycles into the loop, so changing a loop's length means checking its
 * frequencies again.
 */
#include "game/presentation/SynthEngines.h"

#include "game/presentation/SynthFilter.h"
#include "game/presentation/SynthLevels.h"
#include "game/presentation/SynthNoise.h"
#include "game/presentation/SynthWave.h"

#include <cmath>
#include <initializer_list>

namespace updraft::synth {

namespace {
struct Band {
    float hz;
    float resonance;
    float gain;
    // The band-pass output instead of the low-pass.
    bool bandPass = false;
};

// Noise that repeats exactly every `frames` samples, filtered as if it had always been looping: the filter
// runs over the loop once to settle, and the second pass is kept, so the end flows into the start.
std::vector<float> loopedNoise(size_t frames, uint32_t seed, const Band& band) {
    SynthNoise noise(seed);
    std::vector<float> white(frames);
    for (float& s : white) {
        s = noise.white();
    }
    SynthFilter filter(band.hz, band.resonance);
    std::vector<float> out(frames);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t n = 0; n < frames; ++n) {
            filter.process(white[n]);
            // The first pass writes here too, but the second overwrites every sample; only the
            // filter's state carries over.
            out[n] = band.gain * (band.bandPass ? filter.band() : filter.low());
        }
    }
    return out;
}

// The part must be at least as long as the output.
void addInto(std::vector<float>& out, const std::vector<float>& part) {
    for (size_t n = 0; n < out.size(); ++n) {
        out[n] += part[n];
    }
}

struct Wobble {
    float hz;
    float depth;
};

// Flicker of the flame: a sum of slow sine swells, each a whole number of cycles per loop.
float flicker(float t, std::initializer_list<Wobble> wobbles) {
    float level = 1.0f;
    for (const Wobble& w : wobbles) {
        level += w.depth * sine(w.hz * t);
    }
    return level;
}

// The list does not own its bands, so a Channel is built inside the call that uses it and is not
// kept.
struct Channel {
    uint32_t seed;
    std::initializer_list<Band> bands;
};

std::vector<float> noiseChannel(size_t frames, const Channel& channel) {
    std::vector<float> out(frames, 0.0f);
    uint32_t seed = channel.seed;
    for (const Band& band : channel.bands) {
        // Each band takes the next seed, so two bands from seed 10 use 10 and 11. The other side
        // must start clear of that range, or both ears would share the same noise.
        addInto(out, loopedNoise(frames, seed++, band));
    }
    return out;
}

struct Hum {
    float hz;
    float amplitude;
};

void addHum(std::vector<float>& out, std::initializer_list<Hum> hums) {
    for (size_t n = 0; n < out.size(); ++n) {
        const float t = static_cast<float>(n) * kDt;
        for (const Hum& hum : hums) {
            out[n] += hum.amplitude * sine(hum.hz * t);
        }
    }
}

} // namespace

std::vector<float> renderEngineMain() {
    const size_t frames = framesFor(kEngineMainSeconds);
    const Band roar{420.0f, 0.7f, 1.0f};
    const Band hiss{1100.0f, 1.0f, 0.25f, true};
    std::vector<float> left = noiseChannel(frames, {10, {roar, hiss}});
    std::vector<float> right = noiseChannel(frames, {20, {roar, hiss}});
    for (size_t n = 0; n < frames; ++n) {
        const float t = static_cast<float>(n) * kDt;
        // In the 1.5 s loop these rates make 9, 15 and 3 cycles. Both sides use the same level, so
        // the flame swells as one.
        const float level = flicker(t, {{6.0f, 0.18f}, {10.0f, 0.1f}, {2.0f, 0.08f}});
        left[n] *= level;
        right[n] *= level;
    }
    addHum(left, {{48.0f, 0.12f}, {96.0f, 0.05f}});
    addHum(right, {{48.0f, 0.12f}, {96.0f, 0.05f}});
    return finishLoop(left, right);
}

std::vector<float> renderEngineSide() {
    const size_t frames = framesFor(kEngineSideSeconds);
    const Band hiss{3500.0f, 0.7f, 0.9f, true};
    const Band air{6500.0f, 1.2f, 0.5f, true};
    const Band body{300.0f, 0.7f, 0.35f};
    std::vector<float> left = noiseChannel(frames, {30, {hiss, air, body}});
    std::vector<float> right = noiseChannel(frames, {40, {hiss, air, body}});
    for (size_t n = 0; n < frames; ++n) {
        const float t = static_cast<float>(n) * kDt;
        left[n] *= flicker(t, {{12.0f, 0.15f}, {17.0f, 0.08f}});
        // With 13 Hz here against 12 Hz on the left, the sides drift apart and meet again once per
        // one-second loop.
        right[n] *= flicker(t, {{13.0f, 0.15f}, {17.0f, 0.08f}});
    }
    return finishLoop(left, right);
}

std::vector<float> renderEngineDouble() {
    const size_t frames = framesFor(kEngineDoubleSeconds);
    const Band roar{650.0f, 0.7f, 1.0f};
    const Band rumble{120.0f, 0.8f, 0.9f};
    const Band hiss{1500.0f, 1.0f, 0.3f, true};
    std::vector<float> left = noiseChannel(frames, {50, {roar, rumble, hiss}});
    std::vector<float> right = noiseChannel(frames, {60, {roar, rumble, hiss}});
    for (size_t n = 0; n < frames; ++n) {
        const float t = static_cast<float>(n) * kDt;
        // Two flames that swell at their own rates, beating slowly against each other.
        left[n] *= flicker(t, {{5.0f, 0.15f}, {7.5f, 0.1f}, {1.5f, 0.12f}});
        // Over 2 s the half-hertz rates still close: 5.5 Hz makes 11 cycles and 7.5 Hz makes 15.
        right[n] *= flicker(t, {{5.5f, 0.15f}, {7.5f, 0.1f}, {1.0f, 0.12f}});
    }
    // These make 80, 120 and 160 cycles per loop, and giving both sides the same hum keeps it in
    // the centre.
    addHum(left, {{40.0f, 0.14f}, {60.0f, 0.08f}, {80.0f, 0.04f}});
    addHum(right, {{40.0f, 0.14f}, {60.0f, 0.08f}, {80.0f, 0.04f}});
    return finishLoop(left, right);
}

} // namespace updraft::synth
