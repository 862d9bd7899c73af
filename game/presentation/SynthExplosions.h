#pragma once

#include <vector>

namespace updraft::synth {

// Six explosions that differ in colour, length and shape, so a chain of them never sounds like a loop.
inline constexpr float kExplosionSeconds[6] = {0.9f, 0.5f, 1.2f, 1.0f, 0.7f, 0.8f};

// A full blast: a noise burst closing from bright to dark over a low thump.
std::vector<float> renderExplosion1();
// A short, bright crack with little low end.
std::vector<float> renderExplosion2();
// A deep, long boom with a falling pitch and a rumbling tail.
std::vector<float> renderExplosion3();
// A burst followed by a long tail of crackling debris.
std::vector<float> renderExplosion4();
// A gritty arcade blast: stepped noise whose pitch drops, its volume falling in steps.
std::vector<float> renderExplosion5();
// Two blasts in quick succession, ringing through a resonant sweep.
std::vector<float> renderExplosion6();

} // namespace updraft::synth
