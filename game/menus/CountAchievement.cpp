#include "game/menus/CountAchievement.h"

#include "platform/data/Registry.h"

namespace updraft {

// Reached by name, so the hazards that count achievements need no screen to hold a manager.
void countAchievement(int achievementIndex) {
    const ClassInfo* manager = Registry::global().find("AchievementManager");
    if (manager == nullptr || !manager->instance) {
        return;
    }
    Component* instance = manager->instance();
    const OperationInfo* set = manager->operation("SetAchievement");
    if (instance == nullptr || set == nullptr) {
        return;
    }
    set->call(*instance, {Value::of(achievementIndex)});
}

} // namespace updraft
