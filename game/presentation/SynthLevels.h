#pragma once

#include <vector>

namespace updraft::synth {

// Peak level of effects (-3 dBFS) and the music's loudness (-16 dBFS RMS) and hard ceiling (-1.2 dBFS).
inline constexpr float kEffectPeak = 0.708f;
inline constexpr float kMusicRms = 0.158f;
inline constexpr float kCeiling = 0.87f;

float peakOf(const std::vector<float>& samples);

// Linear fades at both ends of a mono clip, so it starts and ends at silence.
void fadeEdges(std::vector<float>& samples, float inSeconds, float outSeconds);
// Removes a DC offset from a one-shot sound with a gentle high-pass (about 12 Hz).
void blockDc(std::vector<float>& samples);
void scaleToPeak(std::vector<float>& samples, float peak);
// Rounds off the peaks of a sound (tanh saturation, `drive` 1 is mild, 4 strong): denser and louder for
// the same peak.
void saturate(std::vector<float>& samples, float drive);

// High-pass against DC, fades of a few milliseconds and the effects' peak level.
void finishEffect(std::vector<float>& samples);
// A stereo loop as interleaved samples, each channel's mean removed (a constant shift keeps a loop
// seamless), at the effects' peak level.
std::vector<float> finishLoop(const std::vector<float>& left, const std::vector<float>& right);
// A stereo music loop as interleaved samples, its mean removed and brought to the music's loudness; the
// rare peaks above a knee are rounded off smoothly below the ceiling. The curve is applied sample by
// sample, so a seamless loop stays seamless.
std::vector<float> finishMusic(const std::vector<float>& left, const std::vector<float>& right);

} // namespace updraft::synth
