#pragma once

#include "game/menus/Achievements.h"

#include <array>
#include <string>

namespace updraft {

// The game-services platform's identifiers of the game's achievements and of its leaderboard. They are
// configuration of the build: a build for a real platform installs that platform's identifiers at start;
// the local services use the achievements' own names and "HighScore".
struct GameServicesIds {
    std::array<std::string, Achievements::kCount> achievements;
    std::string leaderboard;

    static GameServicesIds defaults();
    static const GameServicesIds& current();
    static void install(GameServicesIds ids);
};

} // namespace updraft
