/*
 * Picks the boss's sprite from two inputs. Each frame the object's x gives a look, which SetFace
 * applies if it changed, while ChangeBossFace swaps the whole set and redraws the current look at
 * once. Both index currentFace, which stays empty until activation fills it.
 */
#include "game/boss/BossFace.h"

#include "platform/media/Sprite.h"
#include "platform/world/WorldObject.h"

#include <algorithm>

namespace updraft {

namespace {

constexpr size_t kLooks = 3;
constexpr float kAhead = 0.5f;

} // namespace

void BossFace::onCreated() {
    registerInstance();
}

// Room for any of the sets, so that changing mood in the fight only copies names.
void BossFace::reserveRoom() {
    currentFace.reserve(std::max({face01.size(), face02.size(), face03.size()}));
}

void BossFace::checkLoaded(std::vector<std::string>& problems) const {
    if (rend == nullptr) {
        problems.push_back("rend is required");
    }
    // The count must hold because ChangeBossFace indexes the new set with lookNum, up to 2,
    // without a size test.
    if (face01.size() != kLooks || face02.size() != kLooks || face03.size() != kLooks) {
        problems.push_back("face01, face02 and face03 need 3 sprites each (looking right, ahead, left)");
    }
}

// The shown sprite changes only at the next change of look or mood.
void BossFace::onActivated() {
    currentFace = face01;
}

void BossFace::onFrame() {
    const float x = object().position().x;
    int look = 0;
    // Both bounds are exclusive: x = 0.5 falls through to look 0 and x = -0.5 to look 2.
    if (x > -kAhead && x < kAhead) {
        look = 1;
    } else if (x < 0.0f) {
        look = 2;
    }
    lookNum = look;
    SetFace(look);
}

void BossFace::SetFace(int newLook) {
    if (newLook == oldLook || newLook < 0 || static_cast<size_t>(newLook) >= currentFace.size()) {
        return;
    }
    rend->sprite = currentFace[static_cast<size_t>(newLook)];
    oldLook = newLook;
}

void BossFace::ChangeBossFace(int newFace) {
    if (newFace == oldFace) {
        return;
    }
    const std::vector<SpriteRef>* sets[] = {&face01, &face02, &face03};
    if (newFace < 0 || newFace >= static_cast<int>(kLooks)) {
        return;
    }
    currentFace = *sets[newFace];
    rend->sprite = currentFace[static_cast<size_t>(lookNum)];
    oldFace = newFace;
}

} // namespace updraft
