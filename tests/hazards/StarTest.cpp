/*
 * Follows a star from its wait through its flight to the moment it is banked, and checks its
 * pulsing and the message for a fifth star. StarWorld adds the managers the star calls to the
 * miniature level of PoolWorld, with some of them disabled so they do not interfere. Tests step
 * the world by quarter seconds and read the outcome from the saved preferences, the pool copies in
 * use, the sounds playing and the pop-up.
 */
#include "game/hazards/Star.h"
#include "game/hazards/ItemSpawner.h"
#include "game/hazards/Pool.h"
#include "game/menus/AchievementManager.h"
#include "game/player/BalloonController.h"
#include "game/run/GameManager.h"
#include "game/run/PrefKeys.h"
#include "game/run/ScoreManager.h"
#include "game/tutorial/InfoTextPopUp.h"
#include "platform/media/Animator.h"
#include "platform/media/Text.h"
#include "platform/media/UIRect.h"
#include "tests/hazards/PoolTestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace updraft::test {
namespace {

// This and the next constant are pool kinds. The higher one, 19, is why StarWorld asks for 20
// kinds.
constexpr int kExplosion = 9;
constexpr int kStarEffect = 19;
// The sound may be any from this number up, so the test checks a lower bound and not one number.
constexpr int kExplosionSoundFirst = 4;
// A quarter is exact in binary, so twenty frames add up to 5 s with no rounding and the limit can
// be tested on the very frame.
constexpr float kQuarter = 0.25f;
constexpr Vec3 kStarAt{0.0f, 2.0f, 0.0f};
constexpr Vec3 kBalloonAt{0.0f, -3.0f, 0.0f};

// A state without tracks is enough, since the tests only ask by name which one is playing.
AnimatorState state(const std::string& name) {
    AnimatorState s;
    s.name = name;
    s.length = 1.0f;
    return s;
}

// Registers a component as its class's instance and keeps it still, so only the star acts.
template <class T>
T* stillInstance(World& world, const char* name) {
    T* c = world.createObject(name)->addComponent<T>();
    // Disabled only after it has been added, as adding it is what registers the instance.
    c->setEnabled(false);
    return c;
}

// Level lvlNum on its own screen, with the managers the star calls, the balloon below it and the star
// with its picture (scale 0.4) above.
class StarWorld {
public:
    explicit StarWorld(int lvlNum) : w(20) {
        // Accepts any screen number and builds nothing, so a level can be made current without its
        // files. Level 3 is loaded as screen 4.
        w.world.setScreenLoader([](World&, int) { return true; });
        w.world.loadScreenNow(lvlNum + 1);
        stillInstance<ItemSpawner>(w.world, "ItemSpawner")->lvlNum = lvlNum;
        game = stillInstance<GameManager>(w.world, "GameManager");
        stillInstance<BalloonController>(w.world, "Balloon")->object().setPosition(kBalloonAt);
        w.world.createObject("Score")->addComponent<ScoreManager>();
        w.world.createObject("Achievements")->addComponent<AchievementManager>();
        buildPopUp();
        // The pool's first frame lasts 1/60 s and runs before the star exists. With the star
        // already there, that frame would count towards its wait and upset the exact five seconds.
        w.start();
        WorldObject* o = w.world.createObject("Star");
        o->setPosition(kStarAt);
        rend = w.world.createObject("StarRend", o);
        rend->setLocalScale(Vec3{0.4f, 0.4f, 0.4f});
        star = o->addComponent<Star>();
        star->starRend = rend;
    }

    // Levels count from one but their keys from zero, so level 3 is read from starsLvl(2).
    int stars(int lvlNum) { return w.prefs.getInt(PrefKeys::starsLvl(lvlNum - 1)); }

    PoolWorld w;
    GameManager* game = nullptr;
    Text* popUpText = nullptr;
    Animator* popUpAnim = nullptr;
    Star* star = nullptr;
    WorldObject* rend = nullptr;

private:
    void buildPopUp() {
        WorldObject* o = w.world.createObject("InfoTextPopUp");
        o->addComponent<UIRect>();
        popUpText = o->addComponent<Text>();
        popUpAnim = o->addComponent<Animator>();
        popUpAnim->states = {state("Hidden"), state("PopUp"), state("PopUpLong")};
        auto* popUp = o->addComponent<InfoTextPopUp>();
        popUp->text = popUpText;
        popUp->anim = popUpAnim;
    }
};

TEST(StarTest, TheStarWaitsFiveSecondsThenFliesToTheBalloonAndIsBankedOnArrival) {
    StarWorld s(3);
    s.w.frames(20, kQuarter);
    EXPECT_FLOAT_EQ(s.star->canCollect, 5.0f);
    EXPECT_EQ(s.star->object().position(), kStarAt) << "exactly 5 s is not above 5 s";
    EXPECT_EQ(s.star->balloon, s.w.world.find("/Balloon"));

    // 5 units at 2.5 units a frame.
    s.w.frame(kQuarter);
    EXPECT_NEAR(s.star->object().position().y, -0.5f, 1e-4f);
    EXPECT_EQ(s.stars(3), 0);
    // Taken before the frame that destroys the star, because `star` must not be followed after it.
    const std::string starPath = s.star->object().path();
    s.w.frame(kQuarter);
    EXPECT_EQ(s.stars(3), 1);
    EXPECT_EQ(s.w.prefs.getInt(PrefKeys::achievementCounter(0)), 1);
    EXPECT_EQ(s.w.prefs.getInt(PrefKeys::achievementCounter(3)), 1) << "the star counts for its own level";
    EXPECT_EQ(s.w.prefs.getInt(PrefKeys::achievementCounter(1)), 0);
    EXPECT_TRUE(s.game->slowDownTime);
    EXPECT_EQ(s.w.world.find(starPath), nullptr)
        << "the collected star is destroyed and gone at the frame's end";
    ASSERT_EQ(s.w.active(kExplosion).size(), 1u);
    ASSERT_EQ(s.w.active(kStarEffect).size(), 1u);
    EXPECT_EQ(s.w.active(kStarEffect)[0]->position(), kBalloonAt);
    ASSERT_EQ(s.w.playing().size(), 1u);
    EXPECT_GE(s.w.playing()[0], kExplosionSoundFirst);
    EXPECT_EQ(s.popUpText->text, "") << "two stars short of the next level";

    s.w.frame(kQuarter);
    EXPECT_EQ(s.w.world.find("/Star"), nullptr) << "the star is not pooled";
}

// The fifteen frames last 3.75 s, which is within the five-second wait, so the flight never
// disturbs the pulse.
TEST(StarTest, TheStarSpinsAndPulsesBetweenItsSmallAndLargeSizesTwoSecondsEach) {
    StarWorld s(1);
    // Eight quarter-second frames shrink it to 0.2; growing begins within that same frame.
    s.w.frames(7, kQuarter);
    EXPECT_FALSE(s.star->scaleUp);
    EXPECT_GT(s.rend->localScale().x, 0.2f);
    s.w.frame(kQuarter);
    EXPECT_TRUE(s.star->scaleUp);
    EXPECT_FLOAT_EQ(s.star->lerp01, 0.0f);
    // Going from 0.2 to 0.4 in two seconds adds 0.025 a frame, so the turning frame already shows
    // 0.225. Seven more frames add 0.175 and reach 0.4.
    EXPECT_FLOAT_EQ(s.rend->localScale().x, 0.225f);
    s.w.frames(7, kQuarter);
    EXPECT_FALSE(s.star->scaleUp);
    EXPECT_FLOAT_EQ(s.rend->localScale().y, 0.4f);
    // Fifteen frames at 60 degrees a second give 225 degrees.
    EXPECT_NEAR(s.rend->localRotation(), 15.0f * 60.0f * kQuarter, 1e-3f);
}

TEST(StarTest, TheFifthStarOfALevelAnnouncesTheNextLevelOrTheEndOfTheGameInLevelSix) {
    struct Case {
        int lvlNum;
        const char* text;
        const char* animState;
    };
    for (const Case c :
         {Case{3, "New Level Unlocked !!!", "PopUp"}, Case{6, "Insane! You did it!!!", "PopUpLong"}}) {
        SCOPED_TRACE(c.lvlNum);
        StarWorld s(c.lvlNum);
        // Four stars are already saved, so the direct Collect() below banks the fifth without the
        // wait or the flight.
        s.w.prefs.setInt(PrefKeys::starsLvl(c.lvlNum - 1), 4);
        s.star->Collect();
        EXPECT_EQ(s.stars(c.lvlNum), 5);
        EXPECT_EQ(s.popUpText->text, c.text);
        EXPECT_EQ(s.popUpAnim->currentState(), c.animState);
    }
}

} // namespace
} // namespace updraft::test
