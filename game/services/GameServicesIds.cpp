/*
 * Keeps one program-wide set of identifiers, filled with the defaults on the first read unless
 * install() came before it.
 */
#include "game/services/GameServicesIds.h"

#include <optional>
#include <utility>

namespace updraft {

namespace {

std::optional<GameServicesIds> installed;

} // namespace

GameServicesIds GameServicesIds::defaults() {
    GameServicesIds ids;
    for (std::size_t n = 0; n < Achievements::kCount; ++n) {
        ids.achievements[n] = Achievements::kPlatformNames[n];
    }
    ids.leaderboard = "HighScore";
    return ids;
}

const GameServicesIds& GameServicesIds::current() {
    if (!installed) {
        installed = defaults();
    }
    return *installed;
}

// After an earlier read this assigns into the same object, so references from current() see the
// new values.
void GameServicesIds::install(GameServicesIds ids) {
    installed = std::move(ids);
}

} // namespace updraft
