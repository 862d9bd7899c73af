#pragma once

namespace updraft {

// Every pool kind the code takes or gives back: the index of the kind's template in the level's
// `Pool.templates`. Kinds 0 .. 12 mean the same in every level; a level's template list must reach the
// highest kind its objects use. Kinds named only in screen files (a special enemy's `queueNum`, a bat
// cave's `topEnemyNum`, an effect's `BackToQueue.queueNumber`) stay numbers there.
namespace PoolKinds {

// The two top enemies; a top wave draws one of them.
inline constexpr int TopEnemy01 = 0;
// The second top enemy is the asteroid in a level that has them.
inline constexpr int TopEnemy02 = 1;
// The two enemies that enter from the left edge.
inline constexpr int LeftEnemy01 = 2;
inline constexpr int LeftEnemy02 = 3;
// The two enemies that enter from the right edge.
inline constexpr int RightEnemy01 = 4;
inline constexpr int RightEnemy02 = 5;
// Another hot-air balloon of a traffic wave.
inline constexpr int AnotherTraffic = 6;
// A single diamond dropped by the item spawner.
inline constexpr int Gem = 7;
// A reward diamond that flies to the counter at once.
inline constexpr int GemReward = 8;
// The explosion effect; taken through SpawnPooledObject it also plays an explosion sound.
inline constexpr int Explosion = 9;
// The sparkle at a pick-up.
inline constexpr int CollectParticles = 10;
// A diamond pack and the effect of an opened one.
inline constexpr int GemPack = 11;
inline constexpr int GemPackVfx = 12;
// A diamond of a fixed formation.
inline constexpr int StaticGem = 13;
// The shield and thorns power-up items.
inline constexpr int ShieldItem = 14;
inline constexpr int ThornItem = 15;
// Kind 16: an alien base's missile, or in a level with bat caves the bats of a left cave.
inline constexpr int Missile = 16;
inline constexpr int LeftCaveBats = 16;
// Kind 17: a spaceship's bomb, or in a level with bat caves the bats of a right cave.
inline constexpr int SpaceshipBomb = 17;
inline constexpr int RightCaveBats = 17;
inline constexpr int Rocket = 18;
// The effect shown when the level's star is collected.
inline constexpr int StarEffect = 19;
inline constexpr int BossProjectile = 20;

} // namespace PoolKinds

} // namespace updraft
