/*
 * Describes the hazard classes to a Registry, each under a string name, with pointers to the
 * members that serve as its fields and operations. registerHazardComponents runs the groups in a
 * fixed order: pool, enemies, markers, then the schedulers through registerSchedulerComponents.
 * The registry passed along is what the groups share. The pool's queue sizes are the one value
 * worked out on request, by parkedCounts, instead of being read through a member pointer.
 */
#include "game/hazards/HazardComponents.h"

#include "game/hazards/BackToQueue.h"
#include "game/hazards/CrossairOff.h"
#include "game/hazards/EnemyBomb.h"
#include "game/hazards/EnemyOnTrigger.h"
#include "game/hazards/EnemyPhysics.h"
#include "game/hazards/Pool.h"
#include "game/hazards/SchedulerComponents.h"
#include "game/hazards/WarningOff.h"
#include "platform/data/Registry.h"

namespace updraft {

namespace {

// Entry k is the number of objects parked for kind k, and a kind without a queue below the highest
// one counts as 0: six parked for kinds 0 and 2 alone give 6, 0, 6. The list is a copy, so
// changing it does not touch the pool.
Value parkedCounts(const Pool& pool) {
    std::vector<Value> counts;
    for (int n : pool.parkedCounts()) {
        counts.push_back(Value::of(n));
    }
    return Value::ofList(std::move(counts));
}

// The pool's operations take vectors and objects, so only its fields and its queue sizes are exposed.
void registerPool(Registry& r) {
    r.add<Pool>("Pool")
        .field("stackPosition", &Pool::stackPosition)
        .field("templates", &Pool::templates)
        .field("myWait", &Pool::myWait)
        .computed("poolCount", &parkedCounts)
        .op("SpawnPooledObject", &Pool::SpawnPooledObject)
        .op("SpawnGemReward", &Pool::SpawnGemReward);
    // The name in needs is the same string that Pool is added under above, so a rename has to
    // touch both.
    r.add<BackToQueue>("BackToQueue")
        .needs("Pool")
        .field("queueNumber", &BackToQueue::queueNumber)
        .field("timer", &BackToQueue::timer);
}

// The strings are independent of the C++ names. Renaming a member breaks the build at its pointer
// here, but the string beside it stays as it was until it is edited too.
void registerEnemies(Registry& r) {
    r.add<EnemyPhysics>("EnemyPhysics")
        .needs("AchievementManager")
        .needs("Pool")
        .needs("ScoreManager")
        .field("top", &EnemyPhysics::top)
        .field("topOne", &EnemyPhysics::topOne)
        .field("left", &EnemyPhysics::left)
        .field("sideOne", &EnemyPhysics::sideOne)
        .field("achievementNumber", &EnemyPhysics::achievementNumber)
        .field("specialEnemy", &EnemyPhysics::specialEnemy)
        .field("queueNum", &EnemyPhysics::queueNum)
        .field("speed", &EnemyPhysics::speed)
        .field("myY", &EnemyPhysics::myY)
        .field("killReward", &EnemyPhysics::killReward)
        .op("SetSpeed", &EnemyPhysics::SetSpeed)
        .op("Movement", &EnemyPhysics::Movement)
        .op("GemRewardForKill", &EnemyPhysics::GemRewardForKill)
        .op("ResetEnemy", &EnemyPhysics::ResetEnemy)
        .op("myPool", &EnemyPhysics::myPool);
    r.add<EnemyBomb>("EnemyBomb")
        .needs("Pool")
        .field("explPos", &EnemyBomb::explPos)
        .field("enemyPhysics", &EnemyBomb::enemyPhysics);
    r.add<EnemyOnTrigger>("EnemyOnTrigger")
        .needs("Pool")
        .field("left", &EnemyOnTrigger::left)
        .field("warning", &EnemyOnTrigger::warning)
        .field("position", &EnemyOnTrigger::position)
        .field("enemyNum", &EnemyOnTrigger::enemyNum)
        .field("released", &EnemyOnTrigger::released)
        .op("ReleaseEnemy", &EnemyOnTrigger::ReleaseEnemy);
}

void registerMarkers(Registry& r) {
    r.add<WarningOff>("WarningOff")
        .field("warningTime", &WarningOff::warningTime)
        .field("warningTimer", &WarningOff::warningTimer)
        .op("turnOff", &WarningOff::turnOff);
    r.add<CrossairOff>("CrossairOff").field("offTimer", &CrossairOff::offTimer);
}

} // namespace

void registerHazardComponents(Registry& r) {
    registerPool(r);
    registerEnemies(r);
    registerMarkers(r);
    registerSchedulerComponents(r);
}

} // namespace updraft
