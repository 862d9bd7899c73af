/*
 * Describes the menu components to a Registry by name. Each type is added under a string, followed
 * where it has them by the names of the components it needs, and then by its fields and callable
 * operations as pointers to members. registerMenusComponents is the one function visible outside;
 * it hands the same registry to a helper per type and adds BonusTextSwitch itself. None of the
 * menu methods is called here, only their addresses are passed on. The compiler checks the member
 * pointers but not the strings beside them, so a renamed member stops the build while a mistyped
 * string does not.
 */
#include "game/menus/MenusComponents.h"

#include "game/menus/BonusTextSwitch.h"
#include "game/menus/LevelSelector.h"
#include "game/menus/LvlTexts.h"
#include "game/menus/MenuManager.h"
#include "game/menus/PreviewController.h"
#include "game/menus/UpgradeBtn.h"
#include "platform/data/Registry.h"
#include "platform/media/Animator.h"
#include "platform/media/Button.h"
#include "platform/media/Image.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/SoundSource.h"
#include "platform/media/Text.h"

namespace updraft {

namespace {

// MenuManager names LevelSelector and PreviewController as needs although both are added after it,
// so a needs name can refer to a type that is not registered yet. PreviewController names
// MenuManager in return, which means no order of these calls could put every needed type first.
void registerMenuManager(Registry& r) {
    using M = MenuManager;
    // The strings repeat the member names letter for letter, odd spellings such as hightScoreText
    // and ballonSelBtnsOn included. When a member is renamed, its string is a separate decision,
    // because a lookup by name sees only the string.
    r.add<M>("MenuManager")
        .needs("LevelSelector")
        .needs("PreviewController")
        .needs("LvlLoader")
        .needs("Fader")
        .field("mainBtns", &M::mainBtns)
        .field("lvlsBtns", &M::lvlsBtns)
        .field("styleBtns", &M::styleBtns)
        .field("settingsBtns", &M::settingsBtns)
        .field("performanceBtns", &M::performanceBtns)
        .field("gpsBtns", &M::gpsBtns)
        .field("exitMenu", &M::exitMenu)
        .field("resetMenu", &M::resetMenu)
        .field("privacyMenu", &M::privacyMenu)
        .field("allBtns", &M::allBtns)
        .field("settingsOn", &M::settingsOn)
        .field("perfBtnsOn", &M::perfBtnsOn)
        .field("ballonSelBtnsOn", &M::ballonSelBtnsOn)
        .field("lvlSelBtnsOn", &M::lvlSelBtnsOn)
        .field("exitMenuOn", &M::exitMenuOn)
        .field("otherMenuOn", &M::otherMenuOn)
        .field("coin", &M::coin)
        .field("startCoinPos", &M::startCoinPos)
        .field("middleCoinPos", &M::middleCoinPos)
        .field("endCoinPos", &M::endCoinPos)
        .field("hightScoreText", &M::hightScoreText)
        .field("coins", &M::coins)
        .field("offScreen", &M::offScreen)
        .field("colors", &M::colors)
        .field("tutorialBtn", &M::tutorialBtn)
        .op("RefreshValues", &M::RefreshValues)
        .op("OnLvlsBtnClick", &M::OnLvlsBtnClick)
        .op("OnOkLvlBtnClick", &M::OnOkLvlBtnClick)
        .op("OnLvlsCloseBtnClick", &M::OnLvlsCloseBtnClick)
        .op("OnStyleBtnClick", &M::OnStyleBtnClick)
        .op("OnStyleOkBtnClick", &M::OnStyleOkBtnClick)
        .op("OnStyleCloseBtnClick", &M::OnStyleCloseBtnClick)
        .op("OnSettingsBtnClick", &M::OnSettingsBtnClick)
        .op("OnPerfBtnsClick", &M::OnPerfBtnsClick)
        .op("ExitMenuOn", &M::ExitMenuOn)
        .op("OnExitNoBtnClick", &M::OnExitNoBtnClick)
        .op("OnExitYesBtnClick", &M::OnExitYesBtnClick)
        .op("ResetMenuSwitch", &M::ResetMenuSwitch)
        .op("ResetSavedData", &M::ResetSavedData)
        .op("RateDisableBtns", &M::RateDisableBtns)
        .op("PrivacyPolicyMenu", &M::PrivacyPolicyMenu)
        .op("TutorialBtn", &M::TutorialBtn)
        .op("AddCoinsAds", &M::AddCoinsAds)
        .op("RateMyGame", &M::RateMyGame);
}

// The six star entries run from starsLvl00 to starsLvl05, in step with level numbers that count
// from 0. A further level handled the same way would take a new member and a new line here.
void registerLevelSelector(Registry& r) {
    using L = LevelSelector;
    // deactLvlsCor is the one entry given through computed instead of field. Its lambda reports
    // whether that routine is running, so the routine handle itself is not what gets published. It
    // captures nothing and works on whichever selector it is handed.
    r.add<L>("LevelSelector")
        .needs("PreviewController")
        .needs("Fader")
        .field("lvls", &L::lvls)
        .field("lvlsGO", &L::lvlsGO)
        .field("lvlsContentGO", &L::lvlsContentGO)
        .field("positions", &L::positions)
        .field("posNum", &L::posNum)
        .field("changeLvl", &L::changeLvl)
        .field("speed", &L::speed)
        .field("starsLvl00", &L::starsLvl00)
        .field("starsLvl01", &L::starsLvl01)
        .field("starsLvl02", &L::starsLvl02)
        .field("starsLvl03", &L::starsLvl03)
        .field("starsLvl04", &L::starsLvl04)
        .field("starsLvl05", &L::starsLvl05)
        .field("okBtn", &L::okBtn)
        .field("allStars", &L::allStars)
        .field("starImages", &L::starImages)
        .field("requiredLvl", &L::requiredLvl)
        .field("requiredLvlInfo", &L::requiredLvlInfo)
        .field("requiredLvlInfoText", &L::requiredLvlInfoText)
        .computed("deactLvlsCor", [](const L& l) { return Value::of(l.routineRunning(l.deactLvlsCor)); })
        .op("LeftLvl", &L::LeftLvl)
        .op("RightLvl", &L::RightLvl)
        .op("CanClickOkBtn", &L::CanClickOkBtn)
        .op("SelectChoosenLvl", &L::SelectChoosenLvl)
        .op("BackFromLvlsDeviceBtn", &L::BackFromLvlsDeviceBtn)
        .op("LockLevelBtns", &L::LockLevelBtns)
        .op("UnlockLevelBtns", &L::UnlockLevelBtns)
        .op("ResetStars", &L::ResetStars)
        .op("ShowReqLvlInfo", &L::ShowReqLvlInfo)
        .op("DeactivateLvls", &L::DeactivateLvls);
}

// This is the only helper whose type names no needs.
void registerLvlTexts(Registry& r) {
    using T = LvlTexts;
    r.add<T>("LvlTexts")
        .field("anim", &T::anim)
        .field("text01", &T::text01)
        .field("text02", &T::text02)
        .field("currentRewards", &T::currentRewards)
        .op("ChangeTexts", &T::ChangeTexts);
}

// Alongside data set up beforehand, such as prices and positions, the list holds values that
// change while the shop runs: posNum, velocity, gems, price and the counters read by
// CheckPurchase. Private members stay out. NotEnouchTextShow is public but not listed either;
// NotEnoughCorr starts it and keeps the handle, so that a new message can stop the previous one.
void registerPreviewController(Registry& r) {
    using P = PreviewController;
    // The ten flame lists are separate entries, and Flames() gathers them in the same order: index
    // 0 is engine01, index 9 is engine10. An eleventh style would take a member, a line here, a
    // place in Flames(), a larger kStyles and one more entry in each list that checkLoaded
    // measures against kStyles.
    r.add<P>("PreviewController")
        .needs("AchievementManager")
        .needs("MenuManager")
        .field("previewTransform", &P::previewTransform)
        .field("positions", &P::positions)
        .field("posNum", &P::posNum)
        .field("velocity", &P::velocity)
        .field("mainBtns", &P::mainBtns)
        .field("styleBtns", &P::styleBtns)
        .field("purchBtn", &P::purchBtn)
        .field("okBtn", &P::okBtn)
        .field("priceText", &P::priceText)
        .field("priceValueText", &P::priceValueText)
        .field("gems", &P::gems)
        .field("price", &P::price)
        .field("prices", &P::prices)
        .field("beatHSCounter", &P::beatHSCounter)
        .field("HSNeededToUnlock", &P::HSNeededToUnlock)
        .field("highscoresNeededTOUnlock", &P::highscoresNeededTOUnlock)
        .field("adsPoints", &P::adsPoints)
        .field("AdsPointNeededToUnlock", &P::AdsPointNeededToUnlock)
        .field("AdsPointsNeededToUnlock", &P::AdsPointsNeededToUnlock)
        .field("adsBtn", &P::adsBtn)
        .field("engines", &P::engines)
        .field("notEnouchGO", &P::notEnouchGO)
        .field("notEnouchText", &P::notEnouchText)
        .field("balloonColorRends", &P::balloonColorRends)
        .field("balloonColorsSprites", &P::balloonColorsSprites)
        .field("engine01", &P::engine01)
        .field("engine02", &P::engine02)
        .field("engine03", &P::engine03)
        .field("engine04", &P::engine04)
        .field("engine05", &P::engine05)
        .field("engine06", &P::engine06)
        .field("engine07", &P::engine07)
        .field("engine08", &P::engine08)
        .field("engine09", &P::engine09)
        .field("engine10", &P::engine10)
        .field("colors", &P::colors)
        .field("bonusTextSwitch", &P::bonusTextSwitch)
        .field("buyVfx", &P::buyVfx)
        .field("buySfx", &P::buySfx)
        .field("smallCaptionSize", &P::smallCaptionSize)
        .field("priceCaptionSize", &P::priceCaptionSize)
        .op("Left", &P::Left)
        .op("Right", &P::Right)
        .op("CheckPurchase", &P::CheckPurchase)
        .op("PurchaseBtn", &P::PurchaseBtn)
        .op("OnOkStyleBtnClick", &P::OnOkStyleBtnClick)
        .op("BackFromStylesDeviceBtn", &P::BackFromStylesDeviceBtn)
        .op("AddAdPoints", &P::AddAdPoints)
        .op("RefreshPreview", &P::RefreshPreview)
        .op("SetBalloonColor", &P::SetBalloonColor)
        .op("NotEnoughCorr", &P::NotEnoughCorr)
        .op("BuyEffect", &P::BuyEffect);
}

// Names such as prices, price, priceText, buyVfx, buySfx and BuyEffect also occur under
// PreviewController. They stay apart because each chain hangs on its own add call and U ties every
// pointer to UpgradeBtn.
void registerUpgradeBtn(Registry& r) {
    using U = UpgradeBtn;
    r.add<U>("UpgradeBtn")
        .needs("AchievementManager")
        .needs("MenuManager")
        .needs("PreviewController")
        .field("upgradedValue", &U::upgradedValue)
        .field("currentLvlOfUpgradedValue", &U::currentLvlOfUpgradedValue)
        .field("prices", &U::prices)
        .field("price", &U::price)
        .field("priceText", &U::priceText)
        .field("lvls", &U::lvls)
        .field("sprites", &U::sprites)
        .field("timeText", &U::timeText)
        .field("onLock", &U::onLock)
        .field("onUnlock", &U::onUnlock)
        .field("buyVfx", &U::buyVfx)
        .field("buySfx", &U::buySfx)
        .field("companionTexts", &U::companionTexts)
        .field("shieldTexts", &U::shieldTexts)
        .field("thornsTexts", &U::thornsTexts)
        .op("LvlUp", &U::LvlUp)
        .op("LvlUpTransaction", &U::LvlUpTransaction)
        .op("ShowCurrentLvl", &U::ShowCurrentLvl)
        .op("SetPrice", &U::SetPrice)
        .op("ShowLockedUnlockedImage", &U::ShowLockedUnlockedImage)
        .op("SetTextOnBtn", &U::SetTextOnBtn)
        .op("RefreshLvls", &U::RefreshLvls)
        .op("RefreshTimeText", &U::RefreshTimeText)
        .op("BuyEffect", &U::BuyEffect);
}

} // namespace

// A new menu component needs a call here as well as a helper, since a helper that is not called
// leaves its type unregistered.
void registerMenusComponents(Registry& registry) {
    registerMenuManager(registry);
    registerLevelSelector(registry);
    registerLvlTexts(registry);
    registerPreviewController(registry);
    // PreviewController calls BonusText directly on the object it points to after each browsing
    // step, so that path does not depend on the name given here.
    registry.add<BonusTextSwitch>("BonusTextSwitch")
        .field("bonusText", &BonusTextSwitch::bonusText)
        .op("BonusText", &BonusTextSwitch::BonusText);
    registerUpgradeBtn(registry);
}

} // namespace updraft
