#pragma once

#include <vector>

namespace updraft::synth {

// The short interface and pick-up sounds, mono, each starting and ending at silence.
inline constexpr float kPayoutSeconds = 0.06f;
inline constexpr float kPowerupSeconds = 0.55f;
inline constexpr float kCompanionSeconds = 0.7f;
inline constexpr float kDiamondSeconds = 0.25f;
inline constexpr float kBuySeconds = 0.6f;
inline constexpr float kRevealSeconds = 0.7f;

// A short bright tick, one per step of a diamond count; repeats quickly.
std::vector<float> renderPayout();
// A rising sparkly arpeggio.
std::vector<float> renderPowerup();
// A soft pop and a low boom.
std::vector<float> renderCompanion();
// A glassy ting.
std::vector<float> renderDiamond();
// Something bought in a shop: a bright two-note chime with a shimmer.
std::vector<float> renderBuy();
// A letter of the splash word appearing: a soft rising swish that ends on a bell.
std::vector<float> renderReveal();

} // namespace updraft::synth
