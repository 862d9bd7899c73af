/*
 * Describes the tutorial's components to the registry, with the names of their fields, their
 * operations and the components they need. The needs match the single instances that the classes
 * reach through their instance pointers while running. A new use of such a pointer in one of these
 * classes therefore calls for a matching entry here.
 */
#include "game/tutorial/TutorialComponents.h"

#include "game/tutorial/HTP_EnemyCollision.h"
#include "game/tutorial/HowToPlay.h"
#include "game/tutorial/InfoTextPopUp.h"
#include "platform/data/Registry.h"
#include "platform/media/Animator.h"
#include "platform/media/Text.h"
#include "platform/physics/CapsuleArea.h"

namespace updraft {

void registerTutorialComponents(Registry& r) {
    r.add<InfoTextPopUp>("InfoTextPopUp")
        .field("anim", &InfoTextPopUp::anim)
        .field("text", &InfoTextPopUp::text)
        .op("ShowPopUpText", &InfoTextPopUp::ShowPopUpText);
    using H = HowToPlay;
    // AudioManager is left out because HowToPlay checks that instance for null and can run without
    // it. The progress flags and the timer are registered along with the object links, so they can
    // be reached by name too.
    r.add<H>("HowToPlay")
        .needs("Pool")
        .needs("ObstacleSpawner")
        .needs("ItemSpawner")
        .needs("DifficultyController")
        .needs("BalloonController")
        .needs("GameManager")
        .needs("InfoTextPopUp")
        .needs("LvlLoader")
        .field("anim", &H::anim)
        .field("balloon", &H::balloon)
        .field("positions", &H::positions)
        .field("balloonCollider", &H::balloonCollider)
        .field("animNames", &H::animNames)
        .field("currentAnimation", &H::currentAnimation)
        .field("topAtack", &H::topAtack)
        .field("sideAtack", &H::sideAtack)
        .field("changeAtackNum", &H::changeAtackNum)
        .field("phaseNum", &H::phaseNum)
        .field("enemyTimer", &H::enemyTimer)
        .field("spawnPowerUp", &H::spawnPowerUp)
        .field("secondPowewUp", &H::secondPowewUp)
        .field("thornsEarned", &H::thornsEarned)
        .field("shieldEarned", &H::shieldEarned)
        .field("endOfTutorial", &H::endOfTutorial)
        .op("HTPBossDefeated", &H::HTPBossDefeated)
        .op("PlayTutorialAnimation", &H::PlayTutorialAnimation)
        .op("HowToPlayText", &H::HowToPlayText)
        .op("EndTut", &H::EndTut)
        .op("EndOfTutorial", &H::EndOfTutorial);
    // The once-only flag is static, belonging to no single enemy, and is not registered.
    r.add<HTP_EnemyCollision>("HTP_EnemyCollision").needs("GameManager").needs("InfoTextPopUp");
}

} // namespace updraft
