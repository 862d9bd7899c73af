/*
 * Renders short mono sound effects into buffers of fixed length. Each render function fills its
 * buffer with layers, which are struck tones from addPing, noise bursts from addClick or sweeps
 * computed in its own loop, and hands the sum to finishEffect last. Phases are counted in cycles,
 * not radians. The noise seeds are constants, so a sound does not vary from call to call.
 */
#include "game/presentation/SynthEffects.h"

#include "game/presentation/SynthFilter.h"
#include "game/presentation/SynthLevels.h"
#include "game/presentation/SynthNoise.h"
#include "game/presentation/SynthWave.h"

#include <algorithm>
#include <cmath>

namespace updraft::synth {

namespace {
struct Ping {
    float start;
    float hz;
    float amplitude;
    float decay;
    // Frequency-modulation brightness: modulator at ratio x the pitch, its depth falling with `decay`.
    float ratio;
    // Depth in cycles at the moment of the strike; 0 leaves a plain sine.
    float index;
};

// A struck, bell-like tone added into `out`.
void addPing(std::vector<float>& out, const Ping& ping) {
    const size_t begin = framesFor(ping.start);
    const float carrierStep = ping.hz * kDt;
    const float modStep = ping.hz * ping.ratio * kDt;
    const float fall = std::exp(-kDt / ping.decay);
    float level = ping.amplitude;
    float carrier = 0.0f;
    float modulator = 0.0f;
    // A ping that starts beyond the buffer adds nothing, and one that has faded stops early
    // instead of running to the end.
    for (size_t n = begin; n < out.size() && level > 1e-5f; ++n) {
        // Ramps up from zero over 40 samples, so a ping that begins in the middle of a sound adds
        // no sudden jump.
        const float attack = std::min(1.0f, static_cast<float>(n - begin) / 40.0f);
        // The depth follows the level, so the tone turns purer as it dies: with amplitude 0.45 and
        // index 0.7, a level of 0.225 gives a depth of 0.35.
        const float depth = ping.index * level / ping.amplitude;
        out[n] += attack * level * sine(carrier + depth * sine(modulator));
        carrier = advancePhase(carrier, carrierStep);
        modulator = advancePhase(modulator, modStep);
        level *= fall;
    }
}

// A burst of high-passed noise, for the edge of a hit.
void addClick(std::vector<float>& out, float amplitude, float decay, float highPassHz, uint32_t seed) {
    SynthNoise noise(seed);
    SynthFilter filter(highPassHz, 0.7f);
    const float fall = std::exp(-kDt / decay);
    float level = amplitude;
    // Unlike a ping, the burst has no ramp: it is at full level from the first sample, which gives
    // the hit its hard edge.
    for (size_t n = 0; n < out.size() && level > 1e-5f; ++n) {
        filter.process(noise.white());
        out[n] += level * filter.high();
        level *= fall;
    }
}
} // namespace

std::vector<float> renderPayout() {
    std::vector<float> out(framesFor(kPayoutSeconds));
    // The pitch falls a little in the first milliseconds, which reads as a tick rather than a beep.
    float phase = 0.0f;
    float level = 1.0f;
    const float fall = std::exp(-kDt / 0.012f);
    for (size_t n = 0; n < out.size(); ++n) {
        const float t = static_cast<float>(n) * kDt;
        // Glides from 3500 Hz towards 2600 Hz and is near 2930 Hz after 4 ms. Because the pitch
        // moves, the phase is summed step by step rather than computed as hz * t.
        const float hz = 2600.0f + 900.0f * std::exp(-t / 0.004f);
        out[n] = level * (0.7f * sine(phase) + 0.25f * sine(2.0f * phase) + 0.1f * sine(3.0f * phase));
        phase = advancePhase(phase, hz * kDt);
        level *= fall;
    }
    addClick(out, 0.35f, 0.0015f, 4000.0f, 11);
    finishEffect(out);
    return out;
}

std::vector<float> renderPowerup() {
    std::vector<float> out(framesFor(kPowerupSeconds));
    // G5 C6 E6 G6 C7: a major arpeggio climbing two octaves.
    const float notes[] = {79.0f, 84.0f, 88.0f, 91.0f, 96.0f};
    float start = 0.0f;
    for (float note : notes) {
        addPing(out, {start, midiHz(note), 0.45f, 0.11f, 2.0f, 0.7f});
        addPing(out, {start + 0.004f, midiHz(note + 12.0f) * 1.002f, 0.12f, 0.06f, 2.0f, 0.3f});
        start += 0.065f;
    }
    // Sparkles: tiny high pings scattered over the sound, denser as it climbs.
    SynthNoise noise(23);
    for (int n = 0; n < 28; ++n) {
        // The square root crowds the times towards the end: only about a quarter of the draws land
        // in the first half of the span from 0.02 to 0.44 s.
        const float at = 0.02f + 0.42f * std::sqrt(noise.uniform());
        const float hz = 3500.0f + 4500.0f * noise.uniform();
        addPing(out, {at, hz, 0.05f + 0.05f * noise.uniform(), 0.025f, 1.5f, 0.5f});
    }
    // The last note starts at 0.26 s and still has about 7% of its level when the buffer ends, so
    // the tail needs a fade.
    fadeEdges(out, 0.0f, 0.08f);
    finishEffect(out);
    return out;
}

std::vector<float> renderCompanion() {
    std::vector<float> out(framesFor(kCompanionSeconds));
    SynthNoise noise(5);
    SynthFilter pop(1800.0f, 0.7f);
    SynthFilter rumble(320.0f, 0.7f);
    float boomPhase = 0.0f;
    float popPhase = 0.0f;
    for (size_t n = 0; n < out.size(); ++n) {
        const float t = static_cast<float>(n) * kDt;
        const float white = noise.white();
        pop.process(white);
        rumble.process(white);
        const float popHz = 180.0f + 500.0f * std::exp(-t / 0.008f);
        const float boomHz = 42.0f + 70.0f * std::exp(-t / 0.07f);
        const float popLevel = std::exp(-t / 0.012f);
        const float boomLevel = std::min(1.0f, t / 0.006f) * std::exp(-t / 0.16f);
        // The rumble is multiplied by the boom's decay and by its own, so it fades with a time
        // constant near 0.06 s and leaves the boom's sine alone in the tail.
        out[n] = 0.35f * popLevel * (pop.low() + sine(popPhase)) + 0.8f * boomLevel * sine(boomPhase) +
                 0.9f * boomLevel * std::exp(-t / 0.1f) * rumble.low();
        popPhase = advancePhase(popPhase, popHz * kDt);
        boomPhase = advancePhase(boomPhase, boomHz * kDt);
    }
    finishEffect(out);
    return out;
}

std::vector<float> renderDiamond() {
    std::vector<float> out(framesFor(kDiamondSeconds));
    // Inharmonic partials, like a struck glass: the upper ones die first.
    const float base = midiHz(98.0f);
    addPing(out, {0.0f, base, 0.5f, 0.07f, 1.0f, 0.3f});
    // Lies about 9 Hz above the first partial, so the two beat against each other and the ting
    // shimmers.
    addPing(out, {0.0f, base * 1.004f, 0.3f, 0.06f, 1.0f, 0.0f});
    addPing(out, {0.0f, base * 2.32f, 0.22f, 0.035f, 1.0f, 0.0f});
    addPing(out, {0.0f, base * 4.25f, 0.12f, 0.02f, 1.0f, 0.0f});
    addClick(out, 0.2f, 0.001f, 6000.0f, 31);
    fadeEdges(out, 0.0f, 0.03f);
    finishEffect(out);
    return out;
}

std::vector<float> renderBuy() {
    std::vector<float> out(framesFor(kBuySeconds));
    // E6 then B6, a fifth up: the second note lands on the first one's ring.
    addPing(out, {0.0f, midiHz(88.0f), 0.45f, 0.12f, 3.0f, 0.8f});
    // The first note still has about 47% of its level at this point.
    addPing(out, {0.09f, midiHz(95.0f), 0.5f, 0.2f, 3.0f, 0.8f});
    addPing(out, {0.09f, midiHz(107.0f), 0.12f, 0.08f, 1.0f, 0.2f});
    SynthNoise noise(41);
    for (int n = 0; n < 12; ++n) {
        const float at = 0.1f + 0.3f * noise.uniform();
        addPing(out, {at, 4000.0f + 3000.0f * noise.uniform(), 0.05f, 0.03f, 1.5f, 0.4f});
    }
    fadeEdges(out, 0.0f, 0.1f);
    finishEffect(out);
    return out;
}

std::vector<float> renderReveal() {
    std::vector<float> out(framesFor(kRevealSeconds));
    SynthNoise noise(53);
    SynthFilter swish(600.0f, 1.2f);
    const size_t swishFrames = framesFor(0.3);
    for (size_t n = 0; n < swishFrames && n < out.size(); ++n) {
        const float t = static_cast<float>(n) / static_cast<float>(swishFrames);
        // Halfway through, the band sits at 3100 Hz and the gain below is 0.075; squaring t keeps
        // the start faint.
        swish.set(600.0f + 5000.0f * t, 1.2f);
        swish.process(noise.white());
        out[n] = 0.3f * t * t * swish.band();
    }
    // The bell enters 40 ms before the swish stops at its loudest, so it is already ringing across
    // that cut.
    addPing(out, {0.26f, midiHz(84.0f), 0.5f, 0.22f, 2.0f, 0.6f});
    addPing(out, {0.26f, midiHz(96.0f), 0.15f, 0.1f, 2.0f, 0.3f});
    fadeEdges(out, 0.0f, 0.15f);
    finishEffect(out);
    return out;
}

} // namespace updraft::synth
