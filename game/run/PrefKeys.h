#pragma once

#include <string>

namespace updraft {

// Every key of the saved progress, with its type. A key never written reads as 0 (int) or 0.0 (float);
// "FirstStart" and "AchievedLevel" also matter by their presence.
namespace PrefKeys {

// int: diamonds owned.
inline constexpr const char* Coins = "Coins";
// float: best score ever.
inline constexpr const char* Highscore = "Highscore";
// int: highscores beaten and not yet spent on styles.
inline constexpr const char* HSBeaten = "HSBeaten";
// int: ad points not yet spent.
inline constexpr const char* AdsPoints = "AdsPoints";
// int 0 .. 5: the selected level (0-based); level k is screen k + 2.
inline constexpr const char* Lvl = "Lvl";
// int >= 1: highest level ever chosen (1-based); set to 1 wherever it is found missing or 0.
inline constexpr const char* AchievedLevel = "AchievedLevel";
// int: the balloon style in use.
inline constexpr const char* Style = "Style";
// int 0 / 1: show the engine parts on the style preview.
inline constexpr const char* Engine = "Engine";
// int 0 .. 8: engine upgrade level.
inline constexpr const char* EngineLvl = "EngineLvl";
// int: shield upgrade level.
inline constexpr const char* ShieldTime = "ShieldTime";
// int: thorns upgrade level.
inline constexpr const char* ThornsEndurance = "ThornsEndurance";
// int: companion upgrade level; 0 = no companion.
inline constexpr const char* CompanionRecoverTime = "CompanionRecoverTime";
// int 0 / 1: 0 = music on (also when missing), 1 = off.
inline constexpr const char* Music = "Music";
// int 0 / 1: 0 = sound effects on (also when missing), 1 = off.
inline constexpr const char* Sound = "Sound";
// int, by presence: the tutorial has been entered.
inline constexpr const char* FirstStart = "FirstStart";
// int: diamonds waiting to be paid out in the menu.
inline constexpr const char* DoubleGems = "DoubleGems";
// int: the level chosen in the developer panel.
inline constexpr const char* TestLvlNum = "TestLvlNum";

// int 0 .. 5: stars won in a level; the format "StarsLvl0{0}" with the 0-based level.
std::string starsLvl(int level);
// int: 1 = the style is owned, also tested for presence; "StyleOwn {0} " (a blank before and after).
std::string styleOwn(int style);
// int: progress of an achievement 0 .. 17; "AchievementCounter{0}". Made once per index, as play counts
// achievements often.
const std::string& achievementCounter(int index);
// int: 1 = the achievement's reward was claimed; "AchievementClaimed{0}".
std::string achievementClaimed(int index);

// The reset of saved data from the menu's settings, in its fixed order: the six star keys to 0, then
// "Lvl", "Engine", "EngineLvl", "CompanionRecoverTime", "ThornsEndurance", "ShieldTime", "HSBeaten",
// "AdsPoints" to 0, then "Highscore" to 0.0. Everything else survives it.
void resetSavedData();

} // namespace PrefKeys

} // namespace updraft
