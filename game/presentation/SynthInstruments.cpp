/*
 * Renders one note of each instrument into a mono buffer, sample by sample. The functions share a
 * pattern: an envelope fixes the buffer's length, oscillators advance a phase by pitch times
 * sample time, a filter or phase modulation shapes the tone, and velocity and envelope scale the
 * result. The two plucked instruments instead hand their settings to karplusStrong, which
 * recirculates noise. Oscillators, filters and noise sources are local to a call, so notes share
 * no state. Envelopes, decays, phases and filters move on with each call, so each must be stepped
 * exactly once per output sample.
 */
#include "game/presentation/SynthInstruments.h"

#include "game/presentation/SynthDecay.h"
#include "game/presentation/SynthEnvelope.h"
#include "game/presentation/SynthFilter.h"
#include "game/presentation/SynthNoise.h"
#include "game/presentation/SynthOnePole.h"
#include "game/presentation/SynthWave.h"

#include <algorithm>
#include <cmath>

namespace updraft::synth {

namespace {
// Samples between updates of slow controls such as vibrato and filter cutoff, which saves a sine
// or exponential on the samples between. Loops test n % kControlStep, so the first update falls on
// sample 0, before any sound is made.
constexpr size_t kControlStep = 16;

float secondsAt(size_t n) {
    return static_cast<float>(n) * kDt;
}

// Pitch factor of a vibrato that fades in after `delay` seconds; depth as a fraction of the pitch.
float vibrato(float t, float rate, float depth, float delay) {
    // With a delay of 0.25 the vibrato is absent until 0.25 s, at half depth at 0.4 s and full
    // from 0.55 s. A depth of 0.006 then swings the factor between 0.994 and 1.006.
    const float fadeIn = std::clamp((t - delay) / 0.3f, 0.0f, 1.0f);
    return 1.0f + depth * fadeIn * sine(rate * t);
}

// Two one-pole low-passes in a row: 12 dB per octave for two multiplies.
class TwoPole {
public:
    void set(float cutoffHz) {
        first_.set(cutoffHz);
        second_.set(cutoffHz);
    }
    float process(float input) { return second_.process(first_.process(input)); }

private:
    SynthOnePole first_{1000.0f};
    SynthOnePole second_{1000.0f};
};

// Running position within a waveform's cycle. Each oscillator needs its own, because advance()
// moves it by one sample's step.
class Phase {
public:
    float advance(float step) {
        // Returns the position before the step, so a note's first sample is taken at phase 0.
        const float now = value_;
        value_ = advancePhase(value_, step);
        return now;
    }

private:
    float value_ = 0.0f;
};

// Plucked string: a burst of noise circulating in a delay line one period long, damped a little on
// each trip. An all-pass filter supplies the fraction of a sample that keeps it in tune.
std::vector<float> karplusStrong(const SynthVoice& voice, float brightnessHz, float damping,
                                 SynthEnvelope::Shape shape) {
    // The loop's total delay must equal one period: the line gives length samples, the two-point
    // average half a sample and the all-pass the remaining fraction. A period of 100.3 samples
    // splits into 99 + 0.5 + 0.8.
    const float period = static_cast<float>(kSampleRate) / voice.hz;
    auto length = static_cast<size_t>(period - 0.5f);
    float fraction = period - 0.5f - static_cast<float>(length);
    // A fraction near 0 would put the all-pass coefficient close to 1, where the filter rings for
    // long. Borrowing a whole sample from the line avoids that: a period of 100.55 gives length
    // 100 and fraction 0.05, which become 99 and 1.05.
    if (fraction < 0.1f && length > 2) {
        --length;
        fraction += 1.0f;
    }
    const float allpass = (1.0f - fraction) / (1.0f + fraction);
    std::vector<float> line(length);
    SynthNoise noise(voice.seed);
    SynthOnePole tone(brightnessHz);
    // The first trip round the line plays this noise as it is, so brightnessHz sets how sharp the
    // pluck sounds. Seeding from the voice makes the same note render the same each time.
    for (float& s : line) {
        s = tone.process(noise.white());
    }
    SynthEnvelope envelope(shape, voice.seconds);
    std::vector<float> out(envelope.length());
    float last = 0.0f;
    float apIn = 0.0f;
    float apOut = 0.0f;
    for (size_t n = 0; n < out.size(); ++n) {
        const size_t at = n % length;
        const float current = line[at];
        // Averaging neighbours dulls high partials faster than low ones, as a real string does.
        // The damping applies once per trip: 0.996 leaves about 67% after 100 trips, 0.999 about
        // 90%. High notes make more trips per second and so die sooner.
        const float averaged = damping * 0.5f * (current + last);
        last = current;
        apOut = allpass * averaged + apIn - allpass * apOut;
        apIn = averaged;
        // Overwrites the slot just read, which comes round again length samples later. The output
        // uses current, the value before this trip's damping.
        line[at] = apOut;
        out[n] = voice.velocity * envelope.next() * current;
    }
    return out;
}
} // namespace

std::vector<float> popLead(const SynthVoice& voice) {
    SynthEnvelope envelope({0.005f, 0.35f, 0.55f, 0.1f}, voice.seconds);
    TwoPole tone;
    std::vector<float> out(envelope.length());
    Phase low;
    Phase high;
    float step = 0.0f;
    for (size_t n = 0; n < out.size(); ++n) {
        if (n % kControlStep == 0) {
            const float t = secondsAt(n);
            step = voice.hz * vibrato(t, 5.5f, 0.006f, 0.25f) * kDt;
            // A harder note opens the filter further: at velocity 1 the cutoff starts at 5800 Hz,
            // is near 2960 Hz after 0.12 s and settles towards 1300 Hz. This also replaces the
            // filter's initial 1000 Hz before the first sample.
            tone.set(1300.0f + 4500.0f * voice.velocity * std::exp(-t / 0.12f));
        }
        // The detuned pair drifts in and out of phase, beating at 0.006 times the pitch: about 2.6
        // times a second at 440 Hz.
        const float x = saw(low.advance(step * 0.997f), step) + saw(high.advance(step * 1.003f), step);
        out[n] = 0.5f * voice.velocity * envelope.next() * tone.process(x);
    }
    return out;
}

std::vector<float> electricPiano(const SynthVoice& voice) {
    SynthEnvelope envelope({0.003f, 0.6f, 0.0f, 0.08f}, voice.seconds);
    // Velocity scales the modulation as well as the volume, so a hard strike is brighter and not
    // just louder.
    SynthDecay index(0.3f, 0.3f * voice.velocity);
    std::vector<float> out(envelope.length());
    Phase carrier;
    const float step = voice.hz * kDt;
    for (size_t n = 0; n < out.size(); ++n) {
        const float c = carrier.advance(step);
        // Modulating the tone by itself: bright at the strike, a pure sine as the index dies away.
        out[n] = voice.velocity * envelope.next() * sine(c + (0.06f + index.next()) * sine(c));
    }
    return out;
}

std::vector<float> glockenspiel(const SynthVoice& voice) {
    SynthEnvelope envelope({0.001f, 0.35f, 0.0f, 0.15f}, voice.seconds);
    SynthDecay index(0.08f, 0.5f);
    std::vector<float> out(envelope.length());
    Phase carrier;
    Phase modulator;
    const float step = voice.hz * kDt;
    for (size_t n = 0; n < out.size(); ++n) {
        // A modulator at 3.5 times the pitch puts partials at 2.5, 4.5, 6 and 8 times the note.
        // Those that are not whole multiples give the metallic sound.
        const float m = sine(modulator.advance(step * 3.5f));
        out[n] = voice.velocity * envelope.next() * sine(carrier.advance(step) + (0.15f + index.next()) * m);
    }
    return out;
}

std::vector<float> roundBass(const SynthVoice& voice) {
    SynthEnvelope envelope({0.004f, 0.25f, 0.75f, 0.05f}, voice.seconds);
    SynthOnePole tone(700.0f);
    std::vector<float> out(envelope.length());
    Phase phase;
    const float step = voice.hz * kDt;
    for (size_t n = 0; n < out.size(); ++n) {
        // Both waves read the same phase, so they stay locked together and do not beat.
        const float p = phase.advance(step);
        out[n] = voice.velocity * envelope.next() * tone.process(sine(p) + 0.4f * saw(p, step));
    }
    return out;
}

std::vector<float> warmPad(const SynthVoice& voice) {
    SynthEnvelope envelope({0.7f, 1.2f, 0.8f, 0.35f}, voice.seconds);
    TwoPole tone;
    tone.set(1500.0f);
    std::vector<float> out(envelope.length());
    Phase low;
    Phase high;
    const float step = voice.hz * kDt;
    for (size_t n = 0; n < out.size(); ++n) {
        // Detuned a little wider than popLead: a 220 Hz note beats about 1.8 times a second.
        const float x = saw(low.advance(step * 0.996f), step) + saw(high.advance(step * 1.004f), step);
        out[n] = 0.5f * voice.velocity * envelope.next() * tone.process(x);
    }
    return out;
}

std::vector<float> flute(const SynthVoice& voice) {
    SynthEnvelope envelope({0.08f, 0.5f, 0.85f, 0.18f}, voice.seconds);
    std::vector<float> out(envelope.length());
    Phase phase;
    float step = 0.0f;
    for (size_t n = 0; n < out.size(); ++n) {
        if (n % kControlStep == 0) {
            step = voice.hz * vibrato(secondsAt(n), 5.0f, 0.004f, 0.3f) * kDt;
        }
        const float p = phase.advance(step);
        // Doubling the phase adds the octave above at 18%, which keeps the tone from being a bare
        // sine.
        out[n] = voice.velocity * envelope.next() * (sine(p) + 0.18f * sine(p + p));
    }
    // A puff of breath as the note speaks.
    SynthNoise noise(voice.seed);
    SynthOnePole breath(2500.0f);
    SynthDecay puff(0.03f, 0.15f * voice.velocity);
    // Added after the envelope has been applied, so the breath is heard while the tone is still
    // rising. The limit keeps the loop inside the buffer when the note is shorter than 0.15 s.
    for (size_t n = 0; n < std::min(out.size(), framesFor(0.15)); ++n) {
        out[n] += puff.next() * breath.process(noise.white());
    }
    return out;
}

std::vector<float> subBass(const SynthVoice& voice) {
    SynthEnvelope envelope({0.05f, 1.0f, 0.9f, 0.25f}, voice.seconds);
    std::vector<float> out(envelope.length());
    Phase phase;
    const float step = voice.hz * kDt;
    for (size_t n = 0; n < out.size(); ++n) {
        const float p = phase.advance(step);
        out[n] = voice.velocity * envelope.next() * (sine(p) + 0.12f * sine(p + p));
    }
    return out;
}

std::vector<float> chipPulse(const SynthVoice& voice) {
    SynthEnvelope envelope({0.002f, 0.18f, 0.55f, 0.04f}, voice.seconds);
    std::vector<float> out(envelope.length());
    Phase phase;
    float step = 0.0f;
    for (size_t n = 0; n < out.size(); ++n) {
        if (n % kControlStep == 0) {
            step = voice.hz * vibrato(secondsAt(n), 6.0f, 0.008f, 0.15f) * kDt;
        }
        // Rounds to one of sixteen levels from 0 to 15: an envelope of 0.55 becomes 8/15. Velocity
        // multiplies afterwards, so quiet notes keep all their steps.
        const float level = std::round(envelope.next() * 15.0f) / 15.0f;
        out[n] = 0.5f * voice.velocity * level * pulse(phase.advance(step), step, 0.25f);
    }
    return out;
}

std::vector<float> chipBlip(const SynthVoice& voice) {
    SynthEnvelope envelope({0.001f, 0.07f, 0.0f, 0.03f}, voice.seconds);
    std::vector<float> out(envelope.length());
    Phase phase;
    const float step = voice.hz * kDt;
    for (size_t n = 0; n < out.size(); ++n) {
        out[n] = 0.5f * voice.velocity * envelope.next() * pulse(phase.advance(step), step, 0.125f);
    }
    return out;
}

std::vector<float> chipTriangle(const SynthVoice& voice) {
    SynthEnvelope envelope({0.002f, 1.0f, 1.0f, 0.015f}, voice.seconds);
    SynthOnePole smooth(9000.0f);
    std::vector<float> out(envelope.length());
    Phase phase;
    const float step = voice.hz * kDt;
    for (size_t n = 0; n < out.size(); ++n) {
        // Shifts -1 .. 1 to 0 .. 15, rounds, and shifts back: 0.3 becomes 9.75, then 10, then
        // about 0.33. The low-pass on the next line softens the edges of the steps.
        const float stepped = std::round((triangle(phase.advance(step)) + 1.0f) * 7.5f) / 7.5f - 1.0f;
        out[n] = voice.velocity * envelope.next() * smooth.process(stepped);
    }
    return out;
}

std::vector<float> accordion(const SynthVoice& voice) {
    SynthEnvelope envelope({0.035f, 0.4f, 0.8f, 0.08f}, voice.seconds);
    TwoPole tone;
    tone.set(2400.0f);
    std::vector<float> out(envelope.length());
    Phase flat;
    Phase sharp;
    const float step = voice.hz * kDt;
    float bellows = 1.0f;
    for (size_t n = 0; n < out.size(); ++n) {
        if (n % kControlStep == 0) {
            // A slow swell of 4% either way, 4.5 times a second, moves both reeds together.
            bellows = 1.0f + 0.04f * sine(4.5f * secondsAt(n));
        }
        // The reeds lie 0.7% apart, about 3 beats a second at 440 Hz. Their different pulse widths
        // give each its own timbre.
        const float reeds = pulse(flat.advance(step * 0.9965f), step, 0.42f) +
                            pulse(sharp.advance(step * 1.0035f), step, 0.38f);
        out[n] = 0.5f * voice.velocity * bellows * envelope.next() * tone.process(reeds);
    }
    return out;
}

std::vector<float> guitar(const SynthVoice& voice) {
    return karplusStrong(voice, 3500.0f, 0.996f, {0.001f, 1.2f, 0.0f, 0.12f});
}

std::vector<float> pluckBass(const SynthVoice& voice) {
    return karplusStrong(voice, 900.0f, 0.999f, {0.002f, 1.5f, 0.3f, 0.08f});
}

std::vector<float> acidBass(const SynthVoice& voice) {
    SynthEnvelope envelope({0.002f, 0.15f, 0.65f, 0.03f}, voice.seconds);
    SynthFilter filter(2000.0f, 3.0f);
    std::vector<float> out(envelope.length());
    Phase phase;
    Phase sub;
    const float step = voice.hz * kDt;
    for (size_t n = 0; n < out.size(); ++n) {
        if (n % kControlStep == 0) {
            // At velocity 1 the cutoff falls from 2860 Hz to about 1220 Hz in 0.07 s, on its way
            // to 260 Hz. set() changes only the coefficients, so the filter's state carries on
            // across updates.
            filter.set(260.0f + 2600.0f * voice.velocity * std::exp(-secondsAt(n) / 0.07f), 3.0f);
        }
        // Half the step puts the sine an octave below the saw. process() must run before low(),
        // which only returns the result stored by it.
        filter.process(saw(phase.advance(step), step) + 0.7f * sine(sub.advance(step * 0.5f)));
        out[n] = 0.6f * voice.velocity * envelope.next() * filter.low();
    }
    return out;
}

std::vector<float> sawStab(const SynthVoice& voice) {
    SynthEnvelope envelope({0.004f, 0.16f, 0.0f, 0.06f}, voice.seconds);
    TwoPole tone;
    tone.set(3500.0f);
    std::vector<float> out(envelope.length());
    Phase phases[3];
    const float detune[3] = {0.992f, 1.0f, 1.008f};
    const float step = voice.hz * kDt;
    for (size_t n = 0; n < out.size(); ++n) {
        float x = 0.0f;
        for (int k = 0; k < 3; ++k) {
            x += saw(phases[k].advance(step * detune[k]), step);
        }
        // The factor of 0.35 makes up for adding three saws, which start in phase and peak
        // together.
        out[n] = 0.35f * voice.velocity * envelope.next() * tone.process(x);
    }
    return out;
}

std::vector<float> sawLead(const SynthVoice& voice) {
    SynthEnvelope envelope({0.008f, 0.3f, 0.7f, 0.12f}, voice.seconds);
    TwoPole tone;
    tone.set(3200.0f);
    std::vector<float> out(envelope.length());
    Phase low;
    Phase high;
    float step = 0.0f;
    for (size_t n = 0; n < out.size(); ++n) {
        if (n % kControlStep == 0) {
            step = voice.hz * vibrato(secondsAt(n), 5.5f, 0.005f, 0.3f) * kDt;
        }
        // Unlike popLead, the filter stays at 3200 Hz throughout, so only pitch and volume move
        // during the note.
        const float x = saw(low.advance(step * 0.996f), step) + saw(high.advance(step * 1.004f), step);
        out[n] = 0.45f * voice.velocity * envelope.next() * tone.process(x);
    }
    return out;
}

} // namespace updraft::synth
