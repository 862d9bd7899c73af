#include "game/presentation/SynthExplosions.h"

#include "game/presentation/SynthDecay.h"
#include "game/presentation/SynthFilter.h"
#include "game/presentation/SynthLevels.h"
#include "game/presentation/SynthNoise.h"
#include "game/presentation/SynthOnePole.h"
#include "game/presentation/SynthWave.h"

#include <cmath>

namespace updraft::synth {

namespace {
// Cutoff changes are applied every few samples: the sweeps are slow next to that, and tan() is costly.
constexpr size_t kControlStep = 16;

float secondsAt(size_t n) {
    return static_cast<float>(n) * kDt;
}

float attackDecay(float t, float attack, float decay) {
    return std::min(1.0f, t / attack) * std::exp(-t / decay);
}

struct Sweep {
    float fromHz;
    float toHz;
    // Time constant of the move from `fromHz` towards `toHz`.
    float speed;

    float at(float t) const { return toHz + (fromHz - toHz) * std::exp(-t / speed); }
};

// Noise through a low-pass whose cutoff follows `sweep`, shaped by an attack and a decay.
void addSweptNoise(std::vector<float>& out, float start, float gain, Sweep sweep, float decay,
                   uint32_t seed) {
    SynthNoise noise(seed);
    SynthFilter filter(sweep.fromHz, 0.8f);
    for (size_t n = framesFor(start), k = 0; n < out.size(); ++n, ++k) {
        const float t = secondsAt(k);
        if (k % kControlStep == 0) {
            filter.set(sweep.at(t), 0.8f);
        }
        filter.process(noise.white());
        out[n] += gain * attackDecay(t, 0.003f, decay) * filter.low();
    }
}

// A sine whose pitch falls along `sweep`: the low thump under a blast.
void addThump(std::vector<float>& out, float start, float gain, Sweep sweep, float decay) {
    float phase = 0.0f;
    for (size_t n = framesFor(start), k = 0; n < out.size(); ++n, ++k) {
        const float t = secondsAt(k);
        out[n] += gain * attackDecay(t, 0.004f, decay) * sine(phase);
        phase = advancePhase(phase, sweep.at(t) * kDt);
    }
}

struct Crackle {
    float start;
    float end;
    // Pops per second at the start and at the end of the span.
    float rateFrom;
    float rateTo;
    float gain;
    float lowHz;
    float highHz;
};

// Sparse pops: each a few milliseconds of noise through its own band-pass, at random times and pitches.
void addCrackle(std::vector<float>& out, const Crackle& crackle, uint32_t seed) {
    SynthNoise noise(seed);
    const size_t end = std::min(out.size(), framesFor(crackle.end));
    size_t n = framesFor(crackle.start);
    while (n < end) {
        const float progress = secondsAt(n - framesFor(crackle.start)) / (crackle.end - crackle.start);
        const float rate = crackle.rateFrom + (crackle.rateTo - crackle.rateFrom) * progress;
        const float fade = 1.0f - 0.8f * progress;
        SynthFilter band(crackle.lowHz + (crackle.highHz - crackle.lowHz) * noise.uniform(), 4.0f);
        const float level = crackle.gain * fade * (0.3f + 0.7f * noise.uniform());
        // Each pop swells in over a fraction of a millisecond and rings out, so it crackles without clicking.
        const float length = static_cast<float>(framesFor(0.002f + 0.004f * noise.uniform()));
        SynthDecay ring(length * 0.33f * kDt, level);
        float swell = 0.0f;
        for (size_t k = 0; k < static_cast<size_t>(2.0f * length) && n + k < out.size(); ++k) {
            band.process(noise.white());
            swell = std::min(1.0f, swell + 1.0f / 12.0f);
            out[n + k] += swell * ring.next() * band.band();
        }
        // Exponential gaps make the pops irregular, like real debris.
        n += 1 + framesFor(-std::log(1.0f - 0.999f * noise.uniform()) / rate);
    }
}
} // namespace

std::vector<float> renderExplosion1() {
    std::vector<float> out(framesFor(kExplosionSeconds[0]));
    addSweptNoise(out, 0.0f, 1.0f, {3500.0f, 250.0f, 0.25f}, 0.22f, 101);
    addThump(out, 0.0f, 0.6f, {90.0f, 45.0f, 0.15f}, 0.25f);
    saturate(out, 2.0f);
    finishEffect(out);
    return out;
}

std::vector<float> renderExplosion2() {
    std::vector<float> out(framesFor(kExplosionSeconds[1]));
    SynthNoise noise(202);
    SynthFilter high(1500.0f, 0.7f);
    SynthFilter body(3000.0f, 1.2f);
    for (size_t n = 0; n < out.size(); ++n) {
        const float t = secondsAt(n);
        const float white = noise.white();
        high.process(white);
        body.process(white);
        out[n] =
            attackDecay(t, 0.001f, 0.04f) * high.high() + 0.6f * attackDecay(t, 0.002f, 0.1f) * body.band();
    }
    addCrackle(out, {0.01f, 0.4f, 400.0f, 40.0f, 0.8f, 2500.0f, 7000.0f}, 203);
    saturate(out, 4.0f);
    finishEffect(out);
    return out;
}

std::vector<float> renderExplosion3() {
    std::vector<float> out(framesFor(kExplosionSeconds[2]));
    addThump(out, 0.0f, 1.0f, {120.0f, 32.0f, 0.2f}, 0.45f);
    addSweptNoise(out, 0.0f, 0.9f, {500.0f, 120.0f, 0.3f}, 0.4f, 301);
    addSweptNoise(out, 0.0f, 0.25f, {2000.0f, 600.0f, 0.05f}, 0.05f, 302);
    // A slow, uneven swell in the tail: the rumble of the blast rolling away.
    for (size_t n = 0; n < out.size(); ++n) {
        const float t = secondsAt(n);
        out[n] *= 1.0f + 0.35f * std::sin(6.2831853f * 3.1f * t) * std::min(1.0f, t / 0.3f);
    }
    finishEffect(out);
    return out;
}

std::vector<float> renderExplosion4() {
    std::vector<float> out(framesFor(kExplosionSeconds[3]));
    addSweptNoise(out, 0.0f, 0.8f, {5000.0f, 1500.0f, 0.06f}, 0.08f, 401);
    addSweptNoise(out, 0.0f, 0.25f, {700.0f, 300.0f, 0.5f}, 0.45f, 402);
    addCrackle(out, {0.03f, 0.95f, 180.0f, 15.0f, 0.7f, 2000.0f, 7000.0f}, 403);
    addThump(out, 0.0f, 0.3f, {80.0f, 55.0f, 0.1f}, 0.12f);
    saturate(out, 2.5f);
    finishEffect(out);
    return out;
}

std::vector<float> renderExplosion5() {
    std::vector<float> out(framesFor(kExplosionSeconds[4]));
    SynthNoise noise(501);
    SynthFilter smooth(3500.0f, 0.7f);
    SynthOnePole volume(200.0f);
    float held = 0.0f;
    float holdPhase = 1.0f;
    for (size_t n = 0; n < out.size(); ++n) {
        const float t = secondsAt(n);
        // The noise is held for ever longer steps, so its pitch drops like an old console's blast.
        const float holdHz = 300.0f + 5700.0f * std::exp(-t / 0.15f);
        holdPhase += holdHz * kDt;
        if (holdPhase >= 1.0f) {
            holdPhase -= 1.0f;
            held = noise.uniform() < 0.5f ? -1.0f : 1.0f;
        }
        // Volume falls in steps of a sixtieth of a second, their edges just softened.
        const float step = std::floor(t * 60.0f) / 60.0f;
        smooth.process(held);
        out[n] = volume.process(std::exp(-step / 0.18f)) * smooth.low();
    }
    finishEffect(out);
    return out;
}

std::vector<float> renderExplosion6() {
    std::vector<float> out(framesFor(kExplosionSeconds[5]));
    const float starts[] = {0.0f, 0.22f};
    const float gains[] = {0.6f, 1.0f};
    const float decays[] = {0.07f, 0.14f};
    for (int blast = 0; blast < 2; ++blast) {
        SynthNoise noise(601 + static_cast<uint32_t>(blast));
        SynthFilter band(1400.0f, 3.0f);
        const Sweep sweep{1400.0f, 300.0f, 0.12f};
        for (size_t n = framesFor(starts[blast]), k = 0; n < out.size(); ++n, ++k) {
            const float t = secondsAt(k);
            if (k % kControlStep == 0) {
                band.set(sweep.at(t), 3.0f);
            }
            band.process(noise.white());
            out[n] += gains[blast] * attackDecay(t, 0.002f, decays[blast]) * band.band() * 2.0f;
        }
    }
    addThump(out, 0.22f, 0.5f, {70.0f, 40.0f, 0.1f}, 0.18f);
    saturate(out, 3.5f);
    finishEffect(out);
    return out;
}

} // namespace updraft::synth
