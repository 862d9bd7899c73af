#include "game/run/PrefKeys.h"

#include "platform/prefs/PrefStore.h"

#include <map>

namespace updraft::PrefKeys {

std::string starsLvl(int level) {
    return "StarsLvl0" + std::to_string(level);
}

std::string styleOwn(int style) {
    return "StyleOwn " + std::to_string(style) + " ";
}

const std::string& achievementCounter(int index) {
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
    store.setFloat(Highscore, 0.0f);
}

} // namespace updraft::PrefKeys
