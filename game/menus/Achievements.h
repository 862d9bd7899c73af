#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace updraft {

// The game's eighteen achievements: the index names the counter, the claim flag and the game-services
// platform's achievement alike.
namespace Achievements {

inline constexpr std::size_t kCount = 18;

inline constexpr std::array<int, kCount> kGoals{30, 1,  1,  1,  1, 1, 1,  15, 30,
                                                30, 20, 20, 40, 4, 8, 12, 10, 200};

// The platform's names of the achievements, in index order.
inline constexpr std::array<const char*, kCount> kPlatformNames{
    "AllStars",         "GetaStarinLevel1",   "GetaStarinLevel2", "GetaStarinLevel3", "GetaStarinLevel4",
    "GetaStarinLevel5", "GetaStarinLevel6",   "Ornitologist",     "AdrenalineSport",  "AirshipDestroyer",
    "BatHunter",        "SatelliteDestroyer", "AlienHunter",      "Buy4Upgrades",     "Buy8Upgrades",
    "Buy12Upgrades",    "CollectAllBalloons", "Iwanttobeunique"};

inline bool validIndex(int index) {
    return index >= 0 && static_cast<std::size_t>(index) < kCount;
}

// The stored counter and claim of an achievement; a claim flag of any value but 1 is unclaimed.
int counter(int index);
bool claimed(int index);

// Level data holding the goals must hold exactly these; the problem to report otherwise.
bool goalsMatch(const std::vector<int>& goals);
std::string goalsProblem();

} // namespace Achievements

} // namespace updraft
