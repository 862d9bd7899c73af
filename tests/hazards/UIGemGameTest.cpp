/*
 * Checks that the gem counter plays its collect animation when touched by an object tagged "Coin"
 * and ignores three other tags, and that a missing animator is reported. Touches are delivered by
 * calling the handler directly, so no physics is involved.
 */
#include "game/hazards/UIGemGame.h"
#include "platform/media/Animator.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace updraft::test {
namespace {

AnimatorState state(const std::string& name) {
    AnimatorState s;
    s.name = name;
    s.length = 0.5f;
    return s;
}

TEST(UIGemGameTest, OnlyAnArrivingDiamondPlaysTheCountersCollectState) {
    Time::reset();
    World world;
    WorldObject* counter = world.createObject("GemCounter");
    counter->setActive(false);
    auto* anim = counter->addComponent<Animator>();
    anim->states = {state("Idle"), state("Collect")};
    auto* ui = counter->addComponent<UIGemGame>();
    ui->anim = anim;
    // Activated only once the animator has its states and the counter its animator; the frame that
    // follows settles it in Idle, the first state listed.
    counter->setActive(true);
    world.frame(0.1f, {});
    ASSERT_EQ(anim->currentState(), "Idle");

    WorldObject* other = world.createObject("Other");
    for (const char* tag : {"Collector", "Balloon", "Untagged"}) {
        other->setTag(tag);
        ui->onBeginTouch(*other);
        EXPECT_EQ(anim->currentState(), "Idle") << tag;
    }
    other->setTag("Coin");
    ui->onBeginTouch(*other);
    EXPECT_EQ(anim->currentState(), "Collect");

    std::vector<std::string> problems;
    ui->checkLoaded(problems);
    EXPECT_TRUE(problems.empty());
    // The same list was empty just before, so the one problem found comes from the missing
    // animator.
    ui->anim = nullptr;
    ui->checkLoaded(problems);
    EXPECT_EQ(problems, (std::vector<std::string>{"anim is required"}));
    Time::reset();
}

} // namespace
} // namespace updraft::test
