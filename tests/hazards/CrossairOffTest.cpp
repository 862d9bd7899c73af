/*
 * Checks that a shown marker hides itself by time alone. Quarter-second frames add up exactly: 28
 * make 7.0 s, which is not yet enough, and the 29th makes 7.25 s.
 */
#include "game/hazards/CrossairOff.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <gtest/gtest.h>

namespace updraft {
namespace {

TEST(CrossairOffTest, AMarkerHidesOnTheFirstFrameAfterSevenSecondsAndCountsAgainWhenShown) {
    Time::reset();
    World world;
    WorldObject* marker = world.createObject("Crossair");
    auto* off = marker->addComponent<CrossairOff>();
    auto frames = [&world](int n) {
        for (int i = 0; i < n; ++i) {
            world.frame(0.25f, {});
        }
    };
    for (int use = 0; use < 2; ++use) {
        frames(28);
        EXPECT_TRUE(marker->activeSelf()) << "use " << use << ": exactly 7 s is not above 7 s";
        frames(1);
        EXPECT_FALSE(marker->activeSelf()) << "use " << use;
        // Showing the marker again must restart the count at once, before any frame runs.
        marker->setActive(true);
        EXPECT_EQ(off->offTimer, 0.0f);
    }
    Time::reset();
}

} // namespace
} // namespace updraft
