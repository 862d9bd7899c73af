#pragma once

#include "platform/media/Button.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/SoundSource.h"
#include "platform/world/WorldObject.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace updraft {

// The entry of a table nearest to `index`: a stored value outside the table (a damaged or edited save)
// reads the first or the last entry instead of running past it. The table must not be empty.
inline size_t nearestIndex(int index, size_t size) {
    if (index <= 0) {
        return 0;
    }
    return std::min(static_cast<size_t>(index), size - 1);
}

// A button the level data may have left out is skipped.
inline void setInteractable(Button* button, bool interactable) {
    if (button != nullptr) {
        button->interactable = interactable;
    }
}

// Deactivated and activated again, so that its appearance (animations, effects) starts over.
inline void restart(WorldObject* object) {
    setActive(object, false);
    setActive(object, true);
}

// The burst and the sound of something bought in a shop.
inline void playBuyEffect(ParticleEffect* vfx, SoundSource* sfx) {
    if (vfx != nullptr) {
        vfx->Play();
    }
    if (sfx != nullptr) {
        sfx->Play();
    }
}

// A load problem when a table of the level data has not the length the code indexes it by.
template <class T>
void checkLength(const std::vector<T>& table, size_t wanted, const std::string& what,
                 std::vector<std::string>& problems) {
    if (table.size() != wanted) {
        problems.push_back(what + " needs " + std::to_string(wanted) + " entries, has " +
                           std::to_string(table.size()));
    }
}

// The same, and every entry must name something.
template <class T>
void checkFilled(const std::vector<T*>& table, size_t wanted, const std::string& what,
                 std::vector<std::string>& problems) {
    checkLength(table, wanted, what, problems);
    if (std::find(table.begin(), table.end(), nullptr) != table.end()) {
        problems.push_back(what + " has an empty entry");
    }
}

} // namespace updraft
