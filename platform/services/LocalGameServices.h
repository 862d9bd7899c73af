#pragma once

#include "platform/services/GameServices.h"
#include "platform/services/Overlay.h"
#include "platform/services/ServiceDb.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace updraft {

struct UnlockedAchievement {
    std::string id;
    std::int64_t unlockedAt = 0; // seconds since 1970, UTC
};

// A game-services platform kept on the device: a best score per leaderboard and the unlocked
// achievements in the services file, with their own screens. Like a real platform it ignores
// submissions while the player is not signed in; signing in lasts for this start of the app.
class LocalGameServices : public GameServices {
public:
    // Rows one screen lists before it sums up the rest.
    static constexpr std::size_t kRowsShown = 16;

    explicit LocalGameServices(const std::string& dbPath);

    void signIn() override {
        signedIn_ = true;
        ++signInRequests_;
    }
    bool signedIn() const { return signedIn_; }
    // Sign-ins asked for in this start of the app.
    int signInRequests() const { return signInRequests_; }
    void submitScore(const std::string& leaderboard, std::int64_t score) override;
    void unlockAchievement(const std::string& id) override;
    void showAchievements() override;
    void showLeaderboards() override;

    std::vector<Overlay*> overlays() override { return {&screen_}; }
    const Overlay& screen() const { return screen_; }

    std::optional<std::int64_t> bestScore(const std::string& leaderboard) const;
    std::vector<std::pair<std::string, std::int64_t>> bestScores() const;
    std::vector<UnlockedAchievement> unlockedAchievements() const;

private:
    void openScreen(const std::string& title, const std::vector<std::string>& rows);

    ServiceDb db_;
    bool signedIn_ = false;
    int signInRequests_ = 0;
    Overlay screen_;
};

} // namespace updraft
