#include "game/presentation/RandomAudioSfx.h"

#include "platform/core/Random.h"
#include "platform/media/SoundSource.h"
#include "platform/world/WorldObject.h"

namespace updraft {

namespace {

constexpr int kDraws = 100;
constexpr int kEnabledBelow = 50;

} // namespace

void RandomAudioSfx::onCreated() {
    if (sfx == nullptr) {
        sfx = object().getComponent<SoundSource>();
    }
}

void RandomAudioSfx::onActivated() {
    // The draw is made even without a source, so the game's later draws do not depend on one.
    const bool enable = Random::range(0, kDraws) < kEnabledBelow;
    if (sfx != nullptr) {
        sfx->setEnabled(enable);
    }
}

} // namespace updraft
