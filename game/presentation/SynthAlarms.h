#pragma once

#include <vector>

namespace updraft::synth {

// The armed hazards' sounds, mono one-shots that start and end at silence. An alert lasts the 2 s aim.
inline constexpr float kAlertSeconds = 2.2f;
inline constexpr float kFlightSeconds = 3.0f;
inline constexpr float kRumbleSeconds = 3.5f;

// A rocket's alert: a fast, urgent two-tone beep.
std::vector<float> renderRocketAlert();
// A rocket's dive: a hissing roar that swells in.
std::vector<float> renderRocketFlight();
// A missile's alert: a slower, warbling siren.
std::vector<float> renderMissileAlert();
// A missile's flight: a thinner, higher whistle over hiss.
std::vector<float> renderMissileFlight();
// An asteroid's flight: a deep, slowly pulsing rumble.
std::vector<float> renderAsteroidRumble();

} // namespace updraft::synth
