/*
 * Measures sound buffers and brings them to a set level. One-shot effects are edited in place: DC
 * filter, edge fades, then peak scaling. Loops arrive as two channels, have their means subtracted
 * instead of being filtered, and come back as one interleaved buffer, levelled by peak in
 * finishLoop and by RMS with a soft limit in finishMusic. The right channel must be at least as
 * long as the left, whose size sets the frame count.
 */
#include "game/presentation/SynthLevels.h"

#include "game/presentation/SynthWave.h"

#include <algorithm>
#include <cmath>

namespace updraft::synth {

float peakOf(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

namespace {
// Sums into four running totals: with a single total every addition would wait for the one before.
template <class Term>
double sumOf(const std::vector<float>& samples, Term term) {
    double totals[4] = {0.0, 0.0, 0.0, 0.0};
    size_t n = 0;
    // Ten samples make two rounds of four; the last two go into the first total below.
    for (; n + 3 < samples.size(); n += 4) {
        for (size_t k = 0; k < 4; ++k) {
            totals[k] += term(samples[n + k]);
        }
    }
    for (; n < samples.size(); ++n) {
        totals[0] += term(samples[n]);
    }
    return totals[0] + totals[1] + totals[2] + totals[3];
}
} // namespace

void fadeEdges(std::vector<float>& samples, float inSeconds, float outSeconds) {
    const size_t count = samples.size();
    // Capped to the clip, so on a very short one the two fades overlap and multiply.
    const size_t fadeIn = std::min(framesFor(inSeconds), count);
    const size_t fadeOut = std::min(framesFor(outSeconds), count);
    for (size_t n = 0; n < fadeIn; ++n) {
        samples[n] *= static_cast<float>(n) / static_cast<float>(fadeIn);
    }
    for (size_t n = 0; n < fadeOut; ++n) {
        samples[count - 1 - n] *= static_cast<float>(n) / static_cast<float>(fadeOut);
    }
}

void blockDc(std::vector<float>& samples) {
    const float pole = 1.0f - 6.2831853f * 12.0f / static_cast<float>(kSampleRate);
    float lastIn = 0.0f;
    float lastOut = 0.0f;
    for (float& s : samples) {
        // A constant input cancels in the difference, and the feedback lets what remains die away.
        const float out = s - lastIn + pole * lastOut;
        lastIn = s;
        lastOut = out;
        s = out;
    }
}

void scaleToPeak(std::vector<float>& samples, float peak) {
    const float current = peakOf(samples);
    if (current <= 0.0f) {
        return;
    }
    const float gain = peak / current;
    for (float& s : samples) {
        s *= gain;
    }
}

void saturate(std::vector<float>& samples, float drive) {
    // Starting from a peak of 1 makes drive act alike on quiet and loud sounds, and norm maps 1
    // back to 1. At drive 4, 0.5 becomes about 0.96.
    scaleToPeak(samples, 1.0f);
    const float norm = 1.0f / std::tanh(drive);
    for (float& s : samples) {
        s = norm * std::tanh(drive * s);
    }
}

void finishEffect(std::vector<float>& samples) {
    blockDc(samples);
    fadeEdges(samples, 0.002f, 0.006f);
    // Scaling comes last because the filter and the fades both change the peak.
    scaleToPeak(samples, kEffectPeak);
}

namespace {
float softLimit(float x) {
    constexpr float knee = 0.6f;
    constexpr float room = kCeiling - knee;
    const float magnitude = std::abs(x);
    if (magnitude <= knee) {
        return x;
    }
    // The slope is 1 at the knee, so the curve joins without a corner; an input of 1.0 comes out
    // near 0.84.
    const float limited = knee + room * std::tanh((magnitude - knee) / room);
    return x < 0.0f ? -limited : limited;
}

struct Moments {
    double mean;
    // Mean square about the mean.
    double variance;
};

Moments momentsOf(const std::vector<float>& samples) {
    const double count = static_cast<double>(std::max<size_t>(samples.size(), 1));
    const double mean = sumOf(samples, [](float s) { return static_cast<double>(s); }) / count;
    const double square = sumOf(samples, [](float s) { return static_cast<double>(s) * s; }) / count;
    // Rounding can push the difference slightly below zero, which would turn the square root in
    // finishMusic into NaN.
    return {mean, std::max(0.0, square - mean * mean)};
}
} // namespace

std::vector<float> finishLoop(const std::vector<float>& left, const std::vector<float>& right) {
    const auto leftMean = static_cast<float>(momentsOf(left).mean);
    const auto rightMean = static_cast<float>(momentsOf(right).mean);
    std::vector<float> out(left.size() * 2);
    for (size_t n = 0; n < left.size(); ++n) {
        out[2 * n] = left[n] - leftMean;
        out[2 * n + 1] = right[n] - rightMean;
    }
    // One gain for both channels keeps the stereo balance.
    scaleToPeak(out, kEffectPeak);
    return out;
}

std::vector<float> finishMusic(const std::vector<float>& left, const std::vector<float>& right) {
    const Moments l = momentsOf(left);
    const Moments r = momentsOf(right);
    const double rms = std::sqrt(0.5 * (l.variance + r.variance));
    // Silence gets gain 0 instead of a division by zero.
    const auto gain = static_cast<float>(rms > 0.0 ? kMusicRms / rms : 0.0);
    const auto leftMean = static_cast<float>(l.mean);
    const auto rightMean = static_cast<float>(r.mean);
    std::vector<float> out(left.size() * 2);
    for (size_t n = 0; n < left.size(); ++n) {
        out[2 * n] = softLimit((left[n] - leftMean) * gain);
        out[2 * n + 1] = softLimit((right[n] - rightMean) * gain);
    }
    return out;
}

} // namespace updraft::synth
