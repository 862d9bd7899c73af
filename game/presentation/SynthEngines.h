#pragma once

#include <vector>

namespace updraft::synth {

// Loop lengths; every tone and flicker in a loop completes a whole number of cycles in it.
inline constexpr float kEngineMainSeconds = 1.5f;
inline constexpr float kEngineSideSeconds = 1.0f;
inline constexpr float kEngineDoubleSeconds = 2.0f;

// Stereo loops of the balloon's burners.
// A low roaring burner.
std::vector<float> renderEngineMain();
// A lighter hiss, for sideways moves.
std::vector<float> renderEngineSide();
// Two burners at once: stronger and fuller.
std::vector<float> renderEngineDouble();

} // namespace updraft::synth
