/*
 * Drifts a pack down the screen and bursts it on touch by the collector or blast, spawning eight
 * reward diamonds and an effect before the pack returns to its pool. A pack that leaves the
 * boundary returns without either.
 */
#include "game/hazards/GemPack.h"

#include "game/hazards/Pool.h"
#include "game/hazards/PoolKinds.h"
#include "platform/core/Random.h"
#include "platform/media/Sprite.h"
#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"

namespace updraft {

namespace {

constexpr int kPackDiamonds = 8;
constexpr Vec3 kDrift{0.0f, -1.0f, 0.0f};

} // namespace

void GemPack::checkLoaded(std::vector<std::string>& problems) const {
    if (rend == nullptr || sprites.empty()) {
        problems.push_back("rend and at least one of sprites are required");
    }
}

void GemPack::onFirstFrame() {
    // Drawn once, on the first frame, so a reused pack keeps its look. With three sprites the
    // index is 0, 1 or 2.
    if (rend != nullptr && !sprites.empty()) {
        rend->sprite = sprites[static_cast<size_t>(Random::range(0, static_cast<int>(sprites.size())))];
    }
    movement = kDrift;
}

void GemPack::onFrame() {
    object().translate(movement * Time::deltaTime());
}

void GemPack::onBeginTouch(WorldObject& other) {
    if (!other.compareTag("Collector") && !other.compareTag("Blow")) {
        return;
    }
    // Both spawns read the pack's position, so they come before its return.
    Pool::instance->SpawnGemReward(kPackDiamonds, object().position());
    Pool::instance->SpawnPooledObject(PoolKinds::GemPackVfx, object().position());
    backToPool(true);
}

void GemPack::onEndTouch(WorldObject& other) {
    if (other.compareTag("Boundary")) {
        backToPool(false);
    }
}

void GemPack::backToPool(bool explosion) {
    Pool::instance->ReturnPooledObjectToQueue(PoolKinds::GemPack, &object(), explosion);
}

} // namespace updraft
