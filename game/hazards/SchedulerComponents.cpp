/*
 * Ties string names to the members of ObstacleSpawner and DifficultyController in a Registry. The
 * one function visible outside takes the registry and hands it to a helper for each class; the
 * difficulty class is large, so its helper passes one builder through two more. The code here only
 * hands over names and member pointers and touches no live component. The compiler checks that a
 * member exists, but not that the string beside it is spelled right or belongs to it.
 */
#include "game/hazards/SchedulerComponents.h"

#include "game/hazards/DifficultyController.h"
#include "game/hazards/ObstacleSpawner.h"
#include "platform/data/Registry.h"

namespace updraft {

namespace {

// The four needs entries name classes by string alone, which is why their headers are not included
// here; renaming one of those classes gives no compile error in this chain. Names such as
// warningsLenght and StopAllAtacks are spelled alike in the string and in the member. Correcting
// the member alone still compiles and leaves the registered name as it was, so whatever looks the
// member up by name has to be changed along with the string, not with the member.
void registerObstacleSpawner(Registry& r) {
    r.add<ObstacleSpawner>("ObstacleSpawner")
        .needs("Pool")
        .needs("BalloonController")
        .needs("ItemSpawner")
        .needs("GameManager")
        .field("topPositions", &ObstacleSpawner::topPositions)
        .field("leftPositions", &ObstacleSpawner::leftPositions)
        .field("rightPositions", &ObstacleSpawner::rightPositions)
        .field("warningsTop", &ObstacleSpawner::warningsTop)
        .field("warningsLeft", &ObstacleSpawner::warningsLeft)
        .field("warningsRight", &ObstacleSpawner::warningsRight)
        .field("stObstacles", &ObstacleSpawner::stObstacles)
        .field("warningsLenght", &ObstacleSpawner::warningsLenght)
        .field("warningsLenghtOtherT", &ObstacleSpawner::warningsLenghtOtherT)
        .field("doubleAtkChance", &ObstacleSpawner::doubleAtkChance)
        .field("cycleLenghtTop", &ObstacleSpawner::cycleLenghtTop)
        .field("cycleLenghtSide", &ObstacleSpawner::cycleLenghtSide)
        .field("cycleLenghtOtherTraffic", &ObstacleSpawner::cycleLenghtOtherTraffic)
        .field("endOfCycle", &ObstacleSpawner::endOfCycle)
        .field("startTimer", &ObstacleSpawner::startTimer)
        .field("cycleNumber", &ObstacleSpawner::cycleNumber)
        .field("corOnce", &ObstacleSpawner::corOnce)
        .field("num1", &ObstacleSpawner::num1)
        .field("num2", &ObstacleSpawner::num2)
        .field("m_list", &ObstacleSpawner::m_list)
        .op("StopAllAtacks", &ObstacleSpawner::StopAllAtacks)
        .op("StartAllAtacks", &ObstacleSpawner::StartAllAtacks)
        .op("ResetStartTimer", &ObstacleSpawner::ResetStartTimer)
        .op("TopAtackForStaticObstacles", &ObstacleSpawner::TopAtackForStaticObstacles)
        .op("SideCliffOffAtk", &ObstacleSpawner::SideCliffOffAtk)
        .op("AtackForHowToPlay", &ObstacleSpawner::AtackForHowToPlay)
        .op("PickUpTwoFromThree", &ObstacleSpawner::PickUpTwoFromThree);
}

// Takes the builder by reference so that these entries land on the class
// registerDifficultyController has already added, without a second add under the same name. The
// entries cover the level, the timing and the five current speeds; the stepped values those speeds
// can be compared with are bound in registerDifficultyTables.
void registerDifficultyFields(ClassBuilder<DifficultyController>& c) {
    c.field("engineLvl", &DifficultyController::engineLvl)
        .field("diffTime", &DifficultyController::diffTime)
        .field("diffTimer", &DifficultyController::diffTimer)
        .field("diffLvl", &DifficultyController::diffLvl)
        .field("currentTopEnemy01Speed", &DifficultyController::currentTopEnemy01Speed)
        .field("currentTopEnemy02Speed", &DifficultyController::currentTopEnemy02Speed)
        .field("currentSideEnemy01Speed", &DifficultyController::currentSideEnemy01Speed)
        .field("currentSideEnemy02Speed", &DifficultyController::currentSideEnemy02Speed)
        .field("currentAnotherTrafficSpeed", &DifficultyController::currentAnotherTrafficSpeed);
}

// Eight values with three steps each, 8 x 3 = 24 entries: three cycle lengths and five speeds. The
// last two digits are the step, while digits in the middle belong to the enemy, so
// topEnemy02Speed03 is step 3 of the second top enemy. Keep the string and the member on a line in
// step when copying one, because a wrong digit on either side can still compile.
void registerDifficultyTables(ClassBuilder<DifficultyController>& c) {
    c.field("cycleLenghtTop01", &DifficultyController::cycleLenghtTop01)
        .field("cycleLenghtTop02", &DifficultyController::cycleLenghtTop02)
        .field("cycleLenghtTop03", &DifficultyController::cycleLenghtTop03)
        .field("cycleLenghtSide01", &DifficultyController::cycleLenghtSide01)
        .field("cycleLenghtSide02", &DifficultyController::cycleLenghtSide02)
        .field("cycleLenghtSide03", &DifficultyController::cycleLenghtSide03)
        .field("cycleLenghtOtherTraffic01", &DifficultyController::cycleLenghtOtherTraffic01)
        .field("cycleLenghtOtherTraffic02", &DifficultyController::cycleLenghtOtherTraffic02)
        .field("cycleLenghtOtherTraffic03", &DifficultyController::cycleLenghtOtherTraffic03)
        .field("topEnemy01Speed01", &DifficultyController::topEnemy01Speed01)
        .field("topEnemy01Speed02", &DifficultyController::topEnemy01Speed02)
        .field("topEnemy01Speed03", &DifficultyController::topEnemy01Speed03)
        .field("topEnemy02Speed01", &DifficultyController::topEnemy02Speed01)
        .field("topEnemy02Speed02", &DifficultyController::topEnemy02Speed02)
        .field("topEnemy02Speed03", &DifficultyController::topEnemy02Speed03)
        .field("sideEnemy01Speed01", &DifficultyController::sideEnemy01Speed01)
        .field("sideEnemy01Speed02", &DifficultyController::sideEnemy01Speed02)
        .field("sideEnemy01Speed03", &DifficultyController::sideEnemy01Speed03)
        .field("sideEnemy02Speed01", &DifficultyController::sideEnemy02Speed01)
        .field("sideEnemy02Speed02", &DifficultyController::sideEnemy02Speed02)
        .field("sideEnemy02Speed03", &DifficultyController::sideEnemy02Speed03)
        .field("anotherTrafficSpeed01", &DifficultyController::anotherTrafficSpeed01)
        .field("anotherTrafficSpeed02", &DifficultyController::anotherTrafficSpeed02)
        .field("anotherTrafficSpeed03", &DifficultyController::anotherTrafficSpeed03);
}

// Adds the class first, since the field helpers need the builder that add returns. Unlike the
// spawner's chain, this one declares no needs.
void registerDifficultyController(Registry& r) {
    // Held in a named local because a chain cannot run through the two helpers; each of them gets
    // this same builder, and the operations below go onto it as well.
    ClassBuilder<DifficultyController> c = r.add<DifficultyController>("DifficultyController");
    registerDifficultyFields(c);
    registerDifficultyTables(c);
    c.op("RefreshDifficulty", &DifficultyController::RefreshDifficulty)
        .op("UpdateValuesForObstSpawner", &DifficultyController::UpdateValuesForObstSpawner)
        .op("DifficultyChangedByBoss", &DifficultyController::DifficultyChangedByBoss)
        .op("Counting", &DifficultyController::Counting);
}

} // namespace

// Each helper above has internal linkage, so a class is registered only if its helper is called
// from here. A new helper without a call would still compile and leave its class out of the
// registry.
void registerSchedulerComponents(Registry& r) {
    registerObstacleSpawner(r);
    registerDifficultyController(r);
}

} // namespace updraft
