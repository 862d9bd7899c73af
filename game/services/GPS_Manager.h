#pragma once

#include "platform/world/Component.h"
#include "platform/world/SingleInstance.h"

#include <cstdint>

namespace updraft {

// The game's side of the game-services platform: one sign-in per start of the app, the best score on
// the leaderboard, the reached achievements, and the platform's own screens. Lives across screen loads;
// the copy of a newly loaded screen takes the place of the older one.
class GPS_Manager : public Component, public SingleInstance<GPS_Manager> {
public:
    // Sign-in has been asked for in this run of the app.
    static inline bool loggedIn = false;

    // Its first frame (the sign-in) comes before those of the menu's other components, so that the
    // achievements badge reports to a platform already asked to sign in.
    GPS_Manager() { setOrder(-20); }

    void onCreated() override;
    void onFirstFrame() override;

    void SubmitLeaderboard(std::int64_t score);
    void SubmitAchievement(int achievementNumber);
    void ShowAchievementUI();
    void ShowLeaderboardUI();
};

} // namespace updraft
