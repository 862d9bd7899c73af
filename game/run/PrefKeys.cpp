/*
 * Builds the numbered keys of the saved progress and sets a fixed part of that progress back to
 * zero. The text of a key is its identity in the store: change a prefix or a blank here and values
 * already saved under the old text are no longer found.
 */
#include "game/run/PrefKeys.h"

#include "platform/prefs/PrefStore.h"

#include <array>
#include <map>

namespace updraft::PrefKeys {

std::string starsLvl(int level) {
    return "StarsLvl0" + std::to_string(level);
}

std::string styleOwn(int style) {
    return "StyleOwn " + std::to_string(style) + " ";
}

const std::string& achievementCounter(int index) {
    // The game's own achievements' keys are all made on the first call, before play counts any.
    static const std::array<std::string, 18> known = [] {
        std::array<std::string, 18> made;
        for (size_t n = 0; n < made.size(); ++n) {
            made[n] = "AchievementCounter" + std::to_string(n);
        }
        return made;
    }();
    if (index >= 0 && static_cast<size_t>(index) < known.size()) {
        return known[static_cast<size_t>(index)];
    }
    // An index outside 0 .. 17 gets its key on first use. Map entries do not move when others are
    // added, so a reference returned earlier stays valid.
    static std::map<int, std::string> keys;
    auto it = keys.find(index);
    if (it == keys.end()) {
        it = keys.emplace(index, "AchievementCounter" + std::to_string(index)).first;
    }
    return it->second;
}

std::string achievementClaimed(int index) {
    return "AchievementClaimed" + std::to_string(index);
}

void resetSavedData() {
    PrefStore& store = PrefStore::current();
    for (int level = 0; level <= 5; ++level) {
        store.setInt(starsLvl(level), 0);
    }
    for (const char* key :
         {Lvl, Engine, EngineLvl, CompanionRecoverTime, ThornsEndurance, ShieldTime, HSBeaten, AdsPoints}) {
        store.setInt(key, 0);
    }
    // A float key, so it is reset apart from the int keys above.
    store.setFloat(Highscore, 0.0f);
}

} // namespace updraft::PrefKeys
