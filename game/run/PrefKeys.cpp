#include "game/run/PrefKeys.h"

#include "platform/prefs/PrefStore.h"

namespace updraft::PrefKeys {

std::string starsLvl(int level) {
    return "StarsLvl0" + std::to_string(level);
}

std::string styleOwn(int style) {
    return "StyleOwn " + std::to_string(style) + " ";
}

std::string achievementCounter(int index) {
    return "AchievementCounter" + std::to_string(index);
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
    store.setFloat(Highscore, 0.0f);
}

} // namespace updraft::PrefKeys
