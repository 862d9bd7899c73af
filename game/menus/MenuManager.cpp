/*
 * Runs the main menu on a set of flags, one for each kind of open panel. The button handlers show
 * or hide objects, block or free the main buttons and keep the flags current; BackKey reads the
 * flags to pick the handler that closes what is open, so a handler that forgets its flag breaks
 * the back key. Undoing a browsed level or style is left to LevelSelector and PreviewController. A
 * video reward is booked as a debt first and then spawned diamond by diamond, each landing calling
 * back into RefreshValues.
 */
#include "game/menus/MenuManager.h"

#include "game/menus/GemAds.h"

#include "game/menus/LevelSelector.h"
#include "game/menus/MenuHelpers.h"
#include "game/menus/PreviewController.h"
#include "game/presentation/AudioManager.h"
#include "game/run/Fader.h"
#include "game/run/LvlLoader.h"
#include "game/run/PrefKeys.h"
#include "game/services/AdsManager.h"
#include "platform/media/Image.h"
#include "platform/media/Text.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/Host.h"
#include "platform/services/RatePrompt.h"
#include "platform/services/Services.h"
#include "platform/world/Input.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <cmath>

namespace updraft {

namespace {

constexpr int kFrameRate = 60;
constexpr float kRateDelay = 1.0f;
constexpr int kMenuScreen = 1;
constexpr int kTutorialScreen = 9;
constexpr size_t kLeastBtns = 5;
constexpr size_t kLevelColors = 6;
constexpr float kQuitCurtainSeconds = 1.0f;
constexpr float kQuitCoverSeconds = 0.1f;
constexpr float kFirstCoinDelay = 1.0f;
constexpr float kCoinInterval = 0.05f;
constexpr int kAdsCoins = 50;

const std::vector<size_t> kSettingsBlocks{0, 1, 2, 3};
const std::vector<size_t> kUpgradesBlocks{0, 1, 2, 4};

} // namespace

void MenuManager::onCreated() {
    registerInstance();
}

void MenuManager::checkLoaded(std::vector<std::string>& problems) const {
    if (coin != nullptr && !coin->rootCarries("GemAds")) {
        problems.push_back("coin must be a template whose root carries GemAds");
    }
    if (allBtns.size() < kLeastBtns) {
        problems.push_back("allBtns needs at least five buttons: levels, styles, play, upgrades, settings");
    }
    // Compared with its own size, the length always passes, so this reports only empty entries;
    // the minimum length was tested above.
    checkFilled(allBtns, allBtns.size(), "allBtns", problems);
    checkLength(colors, kLevelColors, "colors (one per level)", problems);
}

void MenuManager::onFirstFrame() {
    Time::setTargetFrameRate(kFrameRate);
    // A screen need not carry an audio manager; the one that lives on came with an earlier screen.
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PauseSoundOn();
        AudioManager::instance->PlayRandomMusic();
    }
    RefreshValues();
    settingsOn = false;
    perfBtnsOn = false;
    after(kRateDelay, [this] { RateMyGame(); });
    if (!world().screenExists(kTutorialScreen)) {
        setActive(tutorialBtn, false);
    }
}

void MenuManager::onFrame() {
    if (Input::backDown()) {
        BackKey();
    }
}

// The first row that matches the open panels acts; "only X" means X is the one flag set.
void MenuManager::BackKey() {
    const bool flags[] = {settingsOn, perfBtnsOn, ballonSelBtnsOn, lvlSelBtnsOn, exitMenuOn, otherMenuOn};
    int open = 0;
    for (bool f : flags) {
        open += f ? 1 : 0;
    }
    // With two flags set, say settingsOn and otherMenuOn, no "only" row matches and the key does
    // nothing. The exit dialog is the exception: it closes whatever else is flagged.
    const bool only = open == 1;
    if (open == 0) {
        ExitMenuOn();
    } else if (only && perfBtnsOn) {
        OnPerfBtnsClick();
    } else if (only && lvlSelBtnsOn) {
        OnLvlsCloseBtnClick();
    } else if (only && ballonSelBtnsOn) {
        OnStyleCloseBtnClick();
    } else if (only && otherMenuOn) {
        // The consent dialog waits for a choice; closing the reset dialog would unblock the buttons
        // under it.
        if (!ConsentShowing()) {
            ResetMenuSwitch(false);
        }
    } else if (only && settingsOn) {
        // The settings and upgrades handlers are toggles, so the call that opens a panel from its
        // button closes it here.
        OnSettingsBtnClick();
    } else if (exitMenuOn) {
        OnExitNoBtnClick();
    }
}

bool MenuManager::ConsentShowing() const {
    const AdsManager* ads = AdsManager::instance;
    // Without an ads manager or a consent menu the answer is no, and the back key may then close
    // the reset dialog.
    return ads != nullptr && ads->adsSettingsMenu != nullptr && ads->adsSettingsMenu->activeInHierarchy();
}

// The stored score is always whole; rounding keeps a damaged one readable.
void MenuManager::RefreshValues() {
    PrefStore& prefs = PrefStore::current();
    if (hightScoreText != nullptr) {
        // A stored 1234.6 shows as "1235 m".
        const long best = std::lround(prefs.getFloat(PrefKeys::Highscore));
        hightScoreText->text = std::to_string(best) + " m";
    }
    if (coins != nullptr) {
        coins->text = std::to_string(prefs.getInt(PrefKeys::Coins));
    }
}

void MenuManager::ShowMainBtns(bool show) {
    setActive(mainBtns, show);
}

void MenuManager::OnLvlsBtnClick() {
    ShowMainBtns(false);
    setActive(lvlsBtns, true);
    lvlSelBtnsOn = true;
}

void MenuManager::OnOkLvlBtnClick() {
    // The choice is stored before the panel closes, and the browsing is not undone as it is in
    // OnLvlsCloseBtnClick.
    LevelSelector::instance->SelectChoosenLvl();
    ShowMainBtns(true);
    setActive(lvlsBtns, false);
    lvlSelBtnsOn = false;
}

// The panel's close button and the back key: the browsing is undone back to the stored level.
void MenuManager::OnLvlsCloseBtnClick() {
    ShowMainBtns(true);
    setActive(lvlsBtns, false);
    lvlSelBtnsOn = false;
    LevelSelector::instance->BackFromLvlsDeviceBtn();
}

void MenuManager::OnStyleBtnClick() {
    ShowMainBtns(false);
    setActive(styleBtns, true);
    PreviewController::instance->CheckPurchase();
    ballonSelBtnsOn = true;
}

void MenuManager::OnStyleOkBtnClick() {
    // Only the flag changes here. Left set, it would make the next back key drop the browsed style
    // instead of opening the exit dialog.
    ballonSelBtnsOn = false;
}

// The panel's close button and the back key: the browsed style is dropped for the stored one.
void MenuManager::OnStyleCloseBtnClick() {
    PreviewController::instance->BackFromStylesDeviceBtn();
    ballonSelBtnsOn = false;
}

void MenuManager::OnSettingsBtnClick() {
    const bool was = settingsOn;
    setActive(settingsBtns, !was);
    // The old state doubles as the new button state: opening (was is false) blocks entries 0 to 3,
    // and closing (was is true) frees them.
    SetAllBtnsInteractable(kSettingsBlocks, was);
    settingsOn = !was;
}

void MenuManager::OnPerfBtnsClick() {
    const bool was = perfBtnsOn;
    setActive(performanceBtns, !was);
    SetAllBtnsInteractable(kUpgradesBlocks, was);
    // Shown exactly when the upgrades panel is not: opening the panel hides these buttons and
    // closing it brings them back.
    setActive(gpsBtns, was);
    perfBtnsOn = !was;
}

void MenuManager::ExitMenuOn() {
    exitMenuOn = true;
    setActive(exitMenu, true);
    SetMainBtnsInteractable(false);
}

void MenuManager::OnExitNoBtnClick() {
    exitMenuOn = false;
    setActive(exitMenu, false);
    SetMainBtnsInteractable(true);
}

void MenuManager::OnExitYesBtnClick() {
    Fader::instance->FadeIn();
    startRoutine(QuitCorr());
}

// Both host calls are always made, in this order: the app goes to the background, then closes.
Routine MenuManager::QuitCorr() {
    // Gives the fade started by OnExitYesBtnClick a second to run before the cover goes up.
    co_await wait(kQuitCurtainSeconds);
    Image* cover = offScreen != nullptr ? offScreen->getComponent<Image>() : nullptr;
    if (cover != nullptr && !colors.empty()) {
        const int lvl = PrefStore::current().getInt(PrefKeys::Lvl);
        // Coloured before it is switched on, so the cover never appears in another colour. A
        // stored level outside the table takes the nearest colour.
        cover->color = colors[nearestIndex(lvl, colors.size())];
    }
    setActive(offScreen, true);
    // Leaves the cover a moment to be drawn before the app goes to the background.
    co_await wait(kQuitCoverSeconds);
    Host& host = Services::host();
    host.moveToBackground();
    host.quit();
}

void MenuManager::ResetMenuSwitch(bool on) {
    if (on) {
        setActive(resetMenu, true);
        setActive(settingsBtns, false);
        // The settings panel is closed by hand, and its flag must go too: otherMenuOn is then the
        // one flag set, which BackKey needs to close this dialog.
        settingsOn = false;
        RateDisableBtns(true);
    } else {
        setActive(resetMenu, false);
        RateDisableBtns(false);
    }
}

void MenuManager::ResetSavedData(bool reset) {
    if (!reset) {
        ResetMenuSwitch(false);
        return;
    }
    // The reset comes before the load, so the menu screen that comes up reads the cleared values.
    PrefKeys::resetSavedData();
    LvlLoader::instance->LoadNonGameScenes(kMenuScreen);
}

void MenuManager::RateDisableBtns(bool showRate) {
    // The argument is inverted: true blocks all the main buttons and marks a dialog as open, and
    // false undoes both.
    SetMainBtnsInteractable(!showRate);
    otherMenuOn = showRate;
}

void MenuManager::PrivacyPolicyMenu(bool wantRead) {
    if (wantRead) {
        Services::host().openUrl(kPrivacyUrl);
    }
    // Either answer closes the dialog; wantRead only decides whether the page opens first.
    setActive(privacyMenu, false);
}

void MenuManager::TutorialBtn() {
    LvlLoader::instance->LoadNonGameScenes(kTutorialScreen);
}

// The diamonds are owed until they land, so leaving the menu early still pays them all.
void MenuManager::AddCoinsAds() {
    // Booked before the routine starts, because the first diamond is a second away and the menu
    // may be left before then.
    GemAds::Owe(kAdsCoins);
    startRoutine(AddCoinsAdsCorr());
}

// Each diamond adds itself to the total when it lands.
Routine MenuManager::AddCoinsAdsCorr() {
    co_await wait(kFirstCoinDelay);
    for (int n = 0; n < kAdsCoins; ++n) {
        if (n > 0) {
            // The wait is skipped for the first diamond, so 50 diamonds have 49 gaps: the last
            // appears about 1 + 49 * 0.05 = 3.45 s after the start.
            co_await wait(kCoinInterval);
        }
        if (coin != nullptr) {
            world().instantiate(*coin, startCoinPos);
        }
    }
}

void MenuManager::RateMyGame() {
    Services::ratePrompt().showIfConditionsMet();
}

void MenuManager::SetMainBtnsInteractable(bool interactable) {
    // Sets all entries alike and remembers no earlier state, so freeing the buttons also frees
    // those a panel had blocked.
    for (Button* b : allBtns) {
        setInteractable(b, interactable);
    }
}

void MenuManager::SetAllBtnsInteractable(const std::vector<size_t>& entries, bool interactable) {
    for (size_t n : entries) {
        // An entry past the end of allBtns is skipped.
        if (n < allBtns.size()) {
            setInteractable(allBtns[n], interactable);
        }
    }
}

} // namespace updraft
