/*
 * Reads achievement counters and claim flags from the saved preferences and checks a goal list
 * against the built-in one.
 */
#include "game/menus/Achievements.h"

#include "game/run/PrefKeys.h"
#include "platform/prefs/PrefStore.h"

#include <algorithm>

namespace updraft::Achievements {

int counter(int index) {
    return PrefStore::current().getInt(PrefKeys::achievementCounter(index));
}

bool claimed(int index) {
    return PrefStore::current().getInt(PrefKeys::achievementClaimed(index)) == 1;
}

// Passing both ends compares the lengths too, so a list that is too short or too long fails.
bool goalsMatch(const std::vector<int>& goals) {
    return std::equal(goals.begin(), goals.end(), kGoals.begin(), kGoals.end());
}

std::string goalsProblem() {
    std::string problem = "goals must be the eighteen achievement goals";
    // The first goal follows a space and the others a comma, giving "goals 30, 1, 1" and so on.
    for (std::size_t n = 0; n < kCount; ++n) {
        problem += (n == 0 ? " " : ", ") + std::to_string(kGoals[n]);
    }
    return problem;
}

} // namespace updraft::Achievements
