/*
 * Describes the run's component classes to the registry: a class is added under a name, with the
 * components it needs and with its fields and operations tied to member pointers.
 * registerRunComponents calls one helper per class, and the helpers share nothing but the registry
 * passed in. For GameManager, ScoreManager and LvlLoader the needs mirror their code: a component
 * whose instance is used without a null test is listed, one that is tested first is not. A new
 * untested use of an instance there calls for a new entry here.
 */
#include "game/run/RunComponents.h"

#include "game/run/Fader.h"
#include "game/run/GameManager.h"
#include "game/run/LvlLoader.h"
#include "game/run/RunSummary.h"
#include "game/run/ScoreManager.h"
#include "platform/data/Registry.h"
#include "platform/media/Animator.h"
#include "platform/media/Image.h"
#include "platform/media/Text.h"

namespace updraft {

namespace {

// The start countdown resets the timers of the balloon, the drag control and the obstacle spawner,
// and the pause checks read the fader, all without a null test. AudioManager and AdsManager are
// tested at each use, so they are not listed.
void registerGameManager(Registry& r) {
    r.add<GameManager>("GameManager")
        .needs("BalloonController")
        .needs("DragControl")
        .needs("ObstacleSpawner")
        .needs("Fader")
        .field("pauseMenu", &GameManager::pauseMenu)
        .field("startCountDown", &GameManager::startCountDown)
        .field("pause", &GameManager::pause)
        .field("pauseTimer", &GameManager::pauseTimer)
        .field("canSlowDownTime", &GameManager::canSlowDownTime)
        .field("slowDownTime", &GameManager::slowDownTime)
        .field("lerp", &GameManager::lerp)
        .field("howToPlay", &GameManager::howToPlay)
        .op("SlowMotion", &GameManager::SlowMotion)
        .op("OnPauseBtnClick", &GameManager::OnPauseBtnClick)
        .op("OnBackToGameBtnClick", &GameManager::OnBackToGameBtnClick)
        .op("TurnOffPauseMenu", &GameManager::TurnOffPauseMenu)
        .op("StartCountDown", &GameManager::StartCountDown)
        .op("ShowRewardedBalloon", &GameManager::ShowRewardedBalloon)
        .op("ShowRewardedDoubneGems", &GameManager::ShowRewardedDoubneGems);
}

// The five needs cover the frame check on the balloon, the highscore popup, the level number for
// stars, and the death and menu load that end a doubled run. GPS_Manager is tested before a score
// is submitted and is not listed. The doubled flag has no field here; DoubleGems alone sets it.
void registerScoreManager(Registry& r) {
    r.add<ScoreManager>("ScoreManager")
        .needs("BalloonController")
        .needs("InfoTextPopUp")
        .needs("ItemSpawner")
        .needs("LvlLoader")
        .needs("BalloonCollisions")
        .field("pauseMenu", &ScoreManager::pauseMenu)
        .field("coinText", &ScoreManager::coinText)
        .field("scoreText", &ScoreManager::scoreText)
        .field("uiGemPos", &ScoreManager::uiGemPos)
        .field("coins", &ScoreManager::coins)
        .field("gemMultiplier", &ScoreManager::gemMultiplier)
        .field("score", &ScoreManager::score)
        .field("scoreCounter", &ScoreManager::scoreCounter)
        .field("scoreMultiplier", &ScoreManager::scoreMultiplier)
        .field("killReward", &ScoreManager::killReward)
        .field("bossKillReward", &ScoreManager::bossKillReward)
        .field("highscore", &ScoreManager::highscore)
        .field("corrOnce", &ScoreManager::corrOnce)
        .op("AddCoin", &ScoreManager::AddCoin)
        .op("AddStar", &ScoreManager::AddStar)
        .op("CheckCoinsForDoubler", &ScoreManager::CheckCoinsForDoubler)
        .op("DoubleGems", &ScoreManager::DoubleGems)
        .op("UpdateStats", &ScoreManager::UpdateStats)
        .op("SetRewards", &ScoreManager::SetRewards);
}

// LoadLvlCor is not offered as an operation: it loads whatever lvl holds and relies on ChangeTo
// having started the fade and set lvl first.
void registerLvlLoader(Registry& r) {
    r.add<LvlLoader>("LvlLoader")
        .needs("Fader")
        .field("lvl", &LvlLoader::lvl)
        .op("LoadLvl", &LvlLoader::LoadLvl)
        .op("LoadMenu", &LvlLoader::LoadMenu)
        .op("LoadNonGameScenes", &LvlLoader::LoadNonGameScenes)
        .op("RestartLvl", &LvlLoader::RestartLvl);
}

// No needs are listed, as ShowGameOver stops early without a score manager and skips texts that
// are not set.
void registerRunSummary(Registry& r) {
    r.add<RunSummary>("RunSummary")
        .field("title", &RunSummary::title)
        .field("summary", &RunSummary::summary)
        .field("distanceText", &RunSummary::distanceText)
        .field("bestText", &RunSummary::bestText)
        .field("diamondsText", &RunSummary::diamondsText)
        .op("ShowGameOver", &RunSummary::ShowGameOver);
}

void registerFader(Registry& r) {
    r.add<Fader>("Fader")
        .field("clouds", &Fader::clouds)
        .field("sprites", &Fader::sprites)
        .field("anim", &Fader::anim)
        .field("colorNum", &Fader::colorNum)
        .field("inLvl", &Fader::inLvl)
        .field("canPause", &Fader::canPause)
        .op("FadeIn", &Fader::FadeIn)
        .op("FaderColorSet", &Fader::FaderColorSet);
}

} // namespace

void registerRunComponents(Registry& r) {
    registerGameManager(r);
    registerScoreManager(r);
    registerLvlLoader(r);
    registerRunSummary(r);
    registerFader(r);
}

} // namespace updraft
