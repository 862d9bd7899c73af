#pragma once

namespace updraft {

class Registry;

// Registers ParticleEffect, Animator and SoundSource with their fields and operations.
void registerAudioComponents(Registry& registry);

} // namespace updraft
