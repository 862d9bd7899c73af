#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vec3.h"
#include "platform/world/Component.h"
#include "platform/world/Routine.h"
#include "platform/world/SingleInstance.h"
#include "platform/world/Template.h"

#include <string>
#include <vector>

namespace updraft {

class Button;
class Text;
class WorldObject;

// The main menu: opens and closes its panels and dialogs, keeps the main buttons usable or blocked while
// one is up, shows the best score and the diamond total, handles the back key for the whole screen,
// resets the saved progress, brings in the diamonds of a menu video and quits to the background.
class MenuManager : public Component, public SingleInstance<MenuManager> {
public:
    WorldObject* mainBtns = nullptr;
    WorldObject* lvlsBtns = nullptr;
    WorldObject* styleBtns = nullptr;
    WorldObject* settingsBtns = nullptr;
    WorldObject* performanceBtns = nullptr;
    WorldObject* gpsBtns = nullptr;
    WorldObject* exitMenu = nullptr;
    WorldObject* resetMenu = nullptr;
    WorldObject* privacyMenu = nullptr;
    // Ordered levels, styles, play, upgrades, settings, then the rest: the settings panel blocks entries
    // 0 .. 3 and the upgrades panel 0, 1, 2 and 4, so the button that opened a panel can close it.
    std::vector<Button*> allBtns;
    bool settingsOn = false;
    bool perfBtnsOn = false;
    bool ballonSelBtnsOn = false;
    bool lvlSelBtnsOn = false;
    bool exitMenuOn = false;
    // The reset dialog or the personalised-ads consent dialog is up.
    bool otherMenuOn = false;
    TemplateRef coin = nullptr;
    Vec3 startCoinPos{};
    Vec3 middleCoinPos{};
    Vec3 endCoinPos{};
    Text* hightScoreText = nullptr;
    Text* coins = nullptr;
    WorldObject* offScreen = nullptr;
    // The cover's colour for each level's theme.
    std::vector<Color> colors;
    // Hidden while the game has no tutorial screen to go to.
    WorldObject* tutorialBtn = nullptr;
    // The publisher's privacy-policy page, a build setting.
    static constexpr const char* kPrivacyUrl = UPDRAFT_PRIVACY_URL;

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void checkLoaded(std::vector<std::string>& problems) const override;

    void RefreshValues();
    void OnLvlsBtnClick();
    void OnOkLvlBtnClick();
    void OnLvlsCloseBtnClick();
    void OnStyleBtnClick();
    void OnStyleOkBtnClick();
    void OnStyleCloseBtnClick();
    void OnSettingsBtnClick();
    void OnPerfBtnsClick();
    void ExitMenuOn();
    void OnExitNoBtnClick();
    void OnExitYesBtnClick();
    void ResetMenuSwitch(bool on);
    void ResetSavedData(bool reset);
    void RateDisableBtns(bool showRate);
    void PrivacyPolicyMenu(bool wantRead);
    void TutorialBtn();
    void AddCoinsAds();
    void RateMyGame();

    Routine QuitCorr();
    Routine AddCoinsAdsCorr();

private:
    void BackKey();
    bool ConsentShowing() const;
    void SetMainBtnsInteractable(bool interactable);
    void SetAllBtnsInteractable(const std::vector<size_t>& entries, bool interactable);
    void ShowMainBtns(bool show);
};

} // namespace updraft
