#pragma once

#include <cstddef>
#include <vector>

namespace updraft::synth {

// Tempo and length in beats of the five music loops.
inline constexpr double kTrackBpm[5] = {120.0, 84.0, 140.0, 96.0, 128.0};
inline constexpr double kTrackBeats[5] = {64.0, 48.0, 64.0, 48.0, 64.0};
// Each track's score plays once in its own key, then a fourth higher (and, for the fastest, a tone
// higher again), so every track runs a minute or more before it repeats.
inline constexpr float kSectionKeys[3] = {0.0f, 5.0f, 2.0f};
inline constexpr size_t kTrackSections[5] = {2, 2, 3, 2, 2};

// Bright pop in C major: saw lead, electric piano, round bass, kit.
std::vector<float> renderTrack1();
// Calm and airy in E minor: pads, flute, arpeggiated piano, long echoes, no drums.
std::vector<float> renderTrack2();
// Bouncy console tune in A major: pulse lead, fast arpeggios, triangle bass, chip kit.
std::vector<float> renderTrack3();
// Warm folk waltz in F major, 3/4: accordion over plucked bass and strummed guitar.
std::vector<float> renderTrack4();
// Driving synth bass in D minor: snapping bass, saw stabs and lead, four-on-the-floor kit.
std::vector<float> renderTrack5();

} // namespace updraft::synth
