#pragma once

#include "platform/services/LoopService.h"

#include <cstdint>
#include <string>

namespace updraft {

// The game-services platform: sign-in, leaderboards and achievements. Every call is fire and forget;
// calls made while not signed in are harmless.
class GameServices : public LoopService {
public:
    virtual void signIn() = 0;
    // The platform keeps the best score per leaderboard.
    virtual void submitScore(const std::string& leaderboard, std::int64_t score) = 0;
    // Unlocking an achievement that is already unlocked is harmless.
    virtual void unlockAchievement(const std::string& id) = 0;
    virtual void showAchievements() = 0;
    virtual void showLeaderboards() = 0;
};

} // namespace updraft
