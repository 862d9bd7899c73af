/*
 * Checks which picture the curtain's clouds show when a screen starts and when the curtain closes,
 * and what the curtain reports about its own setup. Each case restarts the shared TinyGame, sets
 * the preferences, and runs a frame before looking at the clouds. Fader::instance is fetched again
 * after every restart instead of being kept.
 */
#include "game/run/PrefKeys.h"
#include "run/RunTestSupport.h"

#include <gtest/gtest.h>

namespace updraft::test {
namespace {

constexpr int kMenu = 1;
constexpr int kLevel1 = 2;

class FaderTest : public ::testing::Test {
protected:
    void expectLook(const std::string& look) {
        for (int n = 0; n < TinyGame::kClouds; ++n) {
            EXPECT_EQ(game.cloud(n)->sprite.name(), look) << "cloud " << n;
        }
    }

    TinyGame game;
};

TEST_F(FaderTest, TheCurtainTakesTheSelectedLevelsLookAndLookTwoBeforeTheTutorialWasEntered) {
    struct Case {
        const char* name;
        int screen;
        bool firstStart;
        std::string atStart;
        std::string whenClosing;
    };
    const std::string level = "clouds/level";
    // In the menu the start follows level 4 either way, and only the closing falls back to look 2
    // while FirstStart is unset. In a level the clouds keep their own picture throughout.
    const Case cases[] = {
        {"menu, tutorial never entered", kMenu, false, TinyGame::look(4), TinyGame::look(2)},
        {"menu, tutorial entered", kMenu, true, TinyGame::look(4), TinyGame::look(4)},
        {"level, tutorial never entered", kLevel1, false, level, level},
        {"level, tutorial entered", kLevel1, true, level, level},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.restart(c.screen);
        game.prefs.setInt(PrefKeys::Lvl, 4);
        if (c.firstStart) {
            game.prefs.setInt(PrefKeys::FirstStart, 1);
        }
        game.frames(1);
        expectLook(c.atStart);
        Fader::instance->FadeIn();
        expectLook(c.whenClosing);
        EXPECT_EQ(game.curtain()->currentState(), "FadeIn");
        // Closing also withdraws the permission to pause.
        EXPECT_FALSE(Fader::instance->canPause);
    }
}

TEST_F(FaderTest, ALevelBeyondTheLooksLeavesTheCloudsAsTheyAre) {
    // The valid looks are 0 to 5, so -1 and 6 are the nearest values outside on either side.
    for (int lvl : {-1, 6, 99}) {
        SCOPED_TRACE(lvl);
        game.restart(kMenu);
        game.prefs.setInt(PrefKeys::Lvl, lvl);
        game.prefs.setInt(PrefKeys::FirstStart, 1);
        // Read before the first frame, so a change made by that frame would be noticed as well as
        // one made by FadeIn.
        const std::string before = game.cloud(0)->sprite.name();
        game.frames(1);
        expectLook(before);
        Fader::instance->FadeIn();
        expectLook(before);
        // A level without a look must not keep the rest of FadeIn from running.
        EXPECT_FALSE(Fader::instance->canPause);
    }
}

TEST_F(FaderTest, ACurtainOutsideTheLevelsNeedsALookForEveryLevel) {
    struct Case {
        bool inLvl;
        int looks;
        size_t problems;
    };
    for (const Case& c : {Case{false, 6, 0}, Case{false, 5, 1}, Case{true, 0, 0}}) {
        SCOPED_TRACE(c.looks);
        game.restart(c.inLvl ? kLevel1 : kMenu);
        // The list is cut after loading, so the check is called by hand. Six looks pass, five give
        // one complaint, and inside a level even none is fine.
        Fader::instance->sprites.resize(static_cast<size_t>(c.looks));
        std::vector<std::string> problems;
        Fader::instance->checkLoaded(problems);
        EXPECT_EQ(problems.size(), c.problems);
    }
}

} // namespace
} // namespace updraft::test
