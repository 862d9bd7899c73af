/*
 * Tests the pop-up line in a small running game: ShowPopUpText must set the text and start the
 * right animation from its beginning, and checkLoaded must name a state the animation lacks.
 */
#include "run/RunTestSupport.h"

#include <gtest/gtest.h>

namespace updraft::test {
namespace {

TEST(InfoTextPopUpTest, TheLineShowsTheTextWithTheShortOrTheLongAnimation) {
    TinyGame game;
    game.start(2);
    game.frames(1);
    struct Case {
        const char* text;
        bool longer;
        const char* state;
    };
    // The short case comes again after the long one, to show that an earlier long line does not
    // stick.
    for (const Case& c : {Case{"New Highscore!!!", false, "PopUp"}, Case{"You are Pro!", true, "PopUpLong"},
                          Case{"Again", false, "PopUp"}}) {
        SCOPED_TRACE(c.text);
        // Lets the animation already playing move on, so a state time of 0 afterwards means a
        // fresh start.
        game.frames(20);
        InfoTextPopUp::instance->ShowPopUpText(c.text, c.longer);
        EXPECT_EQ(game.popUpText()->text, c.text);
        EXPECT_EQ(game.popUp()->currentState(), c.state);
        EXPECT_FLOAT_EQ(game.popUp()->stateTime(), 0.0f);
    }
}

TEST(InfoTextPopUpTest, ItsAnimationMustHaveTheShortAndTheLongState) {
    TinyGame game;
    game.start(2);
    std::vector<std::string> problems;
    InfoTextPopUp::instance->checkLoaded(problems);
    EXPECT_TRUE(problems.empty());

    game.popUp()->states = {animState("PopUp", 1.0f), animState("Show", 1.0f)};
    InfoTextPopUp::instance->checkLoaded(problems);
    EXPECT_EQ(problems, (std::vector<std::string>{"anim has no state \"PopUpLong\""}));
}

} // namespace
} // namespace updraft::test
