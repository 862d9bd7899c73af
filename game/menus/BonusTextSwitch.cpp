#include "game/menus/BonusTextSwitch.h"

#include "game/menus/MenuHelpers.h"
#include "game/menus/PreviewController.h"

namespace updraft {

namespace {

constexpr int kFirstPremium = 8;
constexpr int kLastPremium = 9;

} // namespace

void BonusTextSwitch::onCreated() {
    registerInstance();
}

// Also runs while the menu loads, maybe before the style shop has registered.
void BonusTextSwitch::onActivated() {
    if (PreviewController::instance != nullptr) {
        BonusText(PreviewController::instance->posNum);
    }
}

void BonusTextSwitch::BonusText(int posNum) {
    if (posNum == kFirstPremium || posNum == kLastPremium) {
        restart(bonusText);
    } else {
        setActive(bonusText, false);
    }
}

} // namespace updraft
