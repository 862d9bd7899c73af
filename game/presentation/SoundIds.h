#pragma once

namespace updraft {

// Every sound effect number the game plays through AudioManager::PlaySound: the index into its
// `sounds`.
namespace SoundIds {

// One step of the menu's diamond payout.
inline constexpr int PayoutStep = 0;
// A shield or thorns item collected.
inline constexpr int PowerUp = 1;
// The companion's blast.
inline constexpr int CompanionBlast = 2;
// A diamond collected.
inline constexpr int Diamond = 3;
// The explosion sounds, FirstExplosion .. LastExplosion with both ends; one is drawn for each explosion.
inline constexpr int FirstExplosion = 4;
inline constexpr int LastExplosion = 9;

} // namespace SoundIds

} // namespace updraft
