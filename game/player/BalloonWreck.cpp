/*
 * Starts and clears the wreck's display by playing a named animator state and then running through
 * the particle effects.
 */
#include "game/player/BalloonWreck.h"

#include "platform/media/Animator.h"
#include "platform/media/ParticleEffect.h"

#include <algorithm>

namespace updraft {

void BalloonWreck::onCreated() {
    registerInstance();
}

void BalloonWreck::checkLoaded(std::vector<std::string>& problems) const {
    // An empty effects list passes, but a null entry is reported, since Burst and Hide call
    // through the entries without testing them.
    if (anim == nullptr || std::find(effects.begin(), effects.end(), nullptr) != effects.end()) {
        problems.push_back("anim and every one of effects are required");
    }
}

void BalloonWreck::Burst() {
    if (anim != nullptr) {
        anim->Play("Burst");
    }
    for (ParticleEffect* effect : effects) {
        effect->Play();
    }
}

void BalloonWreck::Hide() {
    if (anim != nullptr) {
        anim->Play("Hidden");
    }
    for (ParticleEffect* effect : effects) {
        effect->Clear();
    }
}

} // namespace updraft
