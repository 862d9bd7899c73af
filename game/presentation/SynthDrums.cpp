/*
 * Renders single drum hits from three building blocks: filtered noise, noise held in steps, and a
 * tone that drops in pitch. Strike shapes the loudness of each block, and the drums layer or
 * reshape the results. The two noise blocks already apply the voice's velocity, while droppingTone
 * does not, so its callers multiply it in themselves.
 */
#include "game/presentation/SynthDrums.h"

#include "game/presentation/SynthDecay.h"
#include "game/presentation/SynthFilter.h"
#include "game/presentation/SynthNoise.h"
#include "game/presentation/SynthOnePole.h"
#include "game/presentation/SynthWave.h"

#include <algorithm>
#include <cmath>

namespace updraft::synth {

namespace {
float secondsAt(size_t n) {
    return static_cast<float>(n) * kDt;
}

// The level of a hit: a millisecond's rise, then an exponential fall.
class Strike {
public:
    explicit Strike(float decay) : fall_(decay) {}
    float next() {
        // At 44.1 samples per millisecond the rise reaches 1 on the 45th call; without it a hit
        // would start with a jump.
        rise_ = std::min(1.0f, rise_ + 1.0f / 44.1f);
        return rise_ * fall_.next();
    }

private:
    SynthDecay fall_;
    float rise_ = 0.0f;
};

// Noise through a filter; `band` picks the band-pass output, otherwise the high-pass.
std::vector<float> filteredNoise(const SynthVoice& voice, float seconds, float hz, float resonance, bool band,
                                 float decay) {
    SynthNoise noise(voice.seed);
    SynthFilter filter(hz, resonance);
    Strike level(decay);
    std::vector<float> out(framesFor(seconds));
    for (float& s : out) {
        filter.process(noise.white());
        s = voice.velocity * level.next() * (band ? filter.band() : filter.high());
    }
    return out;
}

// Noise that changes value only `rateHz` times a second, as an old sound chip makes it.
std::vector<float> steppedNoise(const SynthVoice& voice, float seconds, float rateHz, float decay) {
    SynthNoise noise(voice.seed);
    Strike strike(decay);
    std::vector<float> out(framesFor(seconds));
    float held = 0.0f;
    // A full phase makes the first sample draw a value instead of playing the initial zero.
    float phase = 1.0f;
    for (float& s : out) {
        // At 6000 Hz and 44.1 kHz the phase gains about 0.136 per sample, so a value is held for 7
        // or 8 samples. Only one step is subtracted below, so the rate must not exceed the sample
        // rate.
        phase += rateHz * kDt;
        if (phase >= 1.0f) {
            phase -= 1.0f;
            held = noise.uniform() < 0.5f ? -1.0f : 1.0f;
        }
        // Rounds the loudness to sixteen levels; below half a step the tail is exactly silent.
        const float level = std::round(strike.next() * 15.0f) / 15.0f;
        s = 0.5f * voice.velocity * level * held;
    }
    return out;
}

// A sine (or a stepped triangle) whose pitch falls from `fromHz` to `toHz`, with its own decay.
std::vector<float> droppingTone(float seconds, float fromHz, float toHz, float drop, float decay,
                                bool stepped) {
    std::vector<float> out(framesFor(seconds));
    // Holds only the distance above toHz, so the pitch settles there. fromHz must be the higher,
    // because SynthDecay sends a negative start to zero after one sample. The kick starts at 48 +
    // 110 Hz and is near 88 Hz after 0.03 s.
    SynthDecay pitch(drop, fromHz - toHz);
    Strike level(decay);
    float phase = 0.0f;
    for (float& s : out) {
        const float wave = stepped ? std::round((triangle(phase) + 1.0f) * 7.5f) / 7.5f - 1.0f : sine(phase);
        s = level.next() * wave;
        phase = advancePhase(phase, (toHz + pitch.next()) * kDt);
    }
    return out;
}
} // namespace

std::vector<float> kick(const SynthVoice& voice) {
    std::vector<float> out = droppingTone(0.7f, 158.0f, 48.0f, 0.03f, 0.16f, false);
    SynthNoise noise(voice.seed);
    SynthDecay click(0.003f, 0.25f);
    for (float& s : out) {
        s = voice.velocity * (s + click.next() * noise.white());
    }
    return out;
}

std::vector<float> snare(const SynthVoice& voice) {
    std::vector<float> out = filteredNoise(voice, 0.35f, 2500.0f, 0.6f, true, 0.08f);
    const std::vector<float> body = droppingTone(0.35f, 190.0f, 180.0f, 0.02f, 0.045f, false);
    for (size_t n = 0; n < out.size(); ++n) {
        // The noise carries the velocity already, so only the body is scaled by it here. Both
        // parts last 0.35 s, which keeps body[n] in range.
        out[n] = 1.4f * out[n] + 0.45f * voice.velocity * body[n];
    }
    return out;
}

std::vector<float> clap(const SynthVoice& voice) {
    std::vector<float> out = filteredNoise(voice, 0.5f, 1200.0f, 1.5f, true, 0.12f);
    // Three quick slaps before the ring: hands that never meet at quite the same moment.
    const size_t slapFrames = framesFor(0.011f);
    for (size_t n = 0; n < out.size(); ++n) {
        const float sinceSlap = secondsAt(n % slapFrames);
        const float slap = n < 3 * slapFrames ? std::exp(-sinceSlap / 0.004f) : 0.0f;
        // Each slap lifts the gain to 3 and lets it fall to about 1.1 before the next; after the
        // third, at 33 ms, the gain is a plain 1.
        out[n] *= 2.0f * (0.5f + slap);
    }
    return out;
}

std::vector<float> closedHat(const SynthVoice& voice) {
    return filteredNoise(voice, 0.12f, 7000.0f, 0.7f, false, 0.022f);
}

std::vector<float> openHat(const SynthVoice& voice) {
    return filteredNoise(voice, 0.5f, 7000.0f, 0.7f, false, 0.12f);
}

std::vector<float> shaker(const SynthVoice& voice) {
    std::vector<float> out = filteredNoise(voice, 0.2f, 6000.0f, 1.0f, true, 0.045f);
    // Beads swing in rather than strike.
    for (size_t n = 0; n < out.size(); ++n) {
        // This ramp multiplies the one-millisecond rise in Strike and stretches the onset to 12
        // ms.
        out[n] *= std::min(1.0f, secondsAt(n) / 0.012f);
    }
    return out;
}

std::vector<float> frameDrum(const SynthVoice& voice) {
    std::vector<float> out = droppingTone(0.8f, 97.0f, 72.0f, 0.05f, 0.2f, false);
    SynthNoise noise(voice.seed);
    SynthOnePole skin(400.0f);
    Strike slap(0.03f);
    for (float& s : out) {
        // The slap fades with a 30 ms time constant against the tone's 200 ms, so the tone is left
        // to ring alone.
        s = voice.velocity * (s + 0.6f * slap.next() * skin.process(noise.white()));
    }
    return out;
}

std::vector<float> chipKick(const SynthVoice& voice) {
    std::vector<float> out = droppingTone(0.3f, 225.0f, 45.0f, 0.025f, 0.07f, true);
    for (float& s : out) {
        s *= voice.velocity;
    }
    return out;
}

std::vector<float> chipSnare(const SynthVoice& voice) {
    return steppedNoise(voice, 0.25f, 6000.0f, 0.07f);
}

std::vector<float> chipHat(const SynthVoice& voice) {
    // At this rate a new value is drawn about every second sample, which makes the noise much
    // brighter than the snare's.
    return steppedNoise(voice, 0.09f, 22050.0f, 0.018f);
}

} // namespace updraft::synth
