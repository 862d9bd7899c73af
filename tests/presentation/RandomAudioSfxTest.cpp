/*
 * Compares the component's choices with the same seeded draws made directly from the random
 * generator. The expected list is worked out first; the generator is then seeded again, and the
 * object is activated once per draw. The match holds only if each activation takes exactly one
 * draw, so anything else drawing in between would shift the results.
 */
#include "game/presentation/RandomAudioSfx.h"
#include "platform/core/Random.h"
#include "platform/media/SoundSource.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace updraft::test {
namespace {

constexpr uint64_t kSeed = 11;
constexpr int kActivations = 8;

// What the generator gives after kSeed, as the component should read it.
std::vector<bool> expectedEnables() {
    Random::seed(kSeed);
    std::vector<bool> out;
    for (int n = 0; n < kActivations; ++n) {
        // Draws of 0 .. 49 enable the sound; 50 itself does not.
        out.push_back(Random::range(0, 100) < 50);
    }
    return out;
}

TEST(RandomAudioSfxTest, EachActivationEnablesTheObjectsSoundOnDrawsBelowFifty) {
    Time::reset();
    const std::vector<bool> expected = expectedEnables();
    ASSERT_NE(std::count(expected.begin(), expected.end(), true), 0) << "the seed must give both outcomes";
    ASSERT_NE(std::count(expected.begin(), expected.end(), false), 0) << "the seed must give both outcomes";

    World world;
    // Working out the expected list used up eight draws, so the sequence has to start over.
    Random::seed(kSeed);
    // A pooled explosion: made once (its first activation), then sent back and taken again.
    world.beginBatch();
    WorldObject* explosion = world.createObject("Explosion");
    auto* sfx = explosion->addComponent<SoundSource>();
    auto* random = explosion->addComponent<RandomAudioSfx>();
    world.endBatch();
    ASSERT_EQ(random->sfx, sfx) << "the object's own source is taken";

    for (int n = 0; n < kActivations; ++n) {
        // Creation was already activation 0, so toggling starts with the second draw.
        if (n > 0) {
            explosion->setActive(false);
            explosion->setActive(true);
        }
        EXPECT_EQ(sfx->enabled(), expected[static_cast<size_t>(n)]) << "activation " << n;
    }
}

} // namespace
} // namespace updraft::test
