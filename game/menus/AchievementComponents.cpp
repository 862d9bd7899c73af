/*
 * Binds the names of the four achievement classes to their members in a Registry, with one helper
 * per class behind a single public function. The strings stand beside the member pointers and are
 * not checked against them by the compiler.
 */
#include "game/menus/AchievementComponents.h"

#include "game/menus/AchievementBtn.h"
#include "game/menus/AchievementManager.h"
#include "game/menus/BgSelectorAchiev.h"
#include "game/menus/MyAchievements.h"
#include "platform/data/Registry.h"
#include "platform/media/Animator.h"
#include "platform/media/Button.h"
#include "platform/media/Text.h"

namespace updraft {

namespace {

// The manager has no fields to bind because it keeps its counts in the saved preferences; only its
// operation is offered by name.
void registerAchievementManager(Registry& r) {
    r.add<AchievementManager>("AchievementManager").op("SetAchievement", &AchievementManager::SetAchievement);
}

void registerAchievementBtn(Registry& r) {
    using B = AchievementBtn;
    r.add<B>("AchievementBtn")
        .field("goals", &B::goals)
        .field("text", &B::text)
        .field("textGO", &B::textGO)
        .field("achievedAchievements", &B::achievedAchievements)
        .field("currentCount", &B::currentCount)
        .op("LookingForAchievedAchievements", &B::LookingForAchievedAchievements);
}

// LvlLoader is named by string alone, so renaming that class does not fail to compile here.
void registerMyAchievements(Registry& r) {
    using M = MyAchievements;
    r.add<M>("MyAchievements")
        .needs("LvlLoader")
        .field("buttons", &M::buttons)
        .field("texts", &M::texts)
        .field("anims", &M::anims)
        .field("goals", &M::goals)
        .field("rewards", &M::rewards)
        .field("currentCount", &M::currentCount)
        .op("ClaimReward", &M::ClaimReward)
        .op("AchievementRefresh", &M::AchievementRefresh);
}

// Offers fields but no operations, and names Fader as the component it needs.
void registerBgSelectorAchiev(Registry& r) {
    using S = BgSelectorAchiev;
    r.add<S>("BgSelectorAchiev")
        .needs("Fader")
        .field("lvls01", &S::lvls01)
        .field("lvls02", &S::lvls02)
        .field("posNum", &S::posNum);
}

} // namespace

// Each class is registered through its own call, so a new achievement class needs both a helper
// above and a line here.
void registerAchievementComponents(Registry& registry) {
    registerAchievementManager(registry);
    registerAchievementBtn(registry);
    registerMyAchievements(registry);
    registerBgSelectorAchiev(registry);
}

} // namespace updraft
