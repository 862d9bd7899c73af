/*
 * Checks particle effects by stepping a world at 60 frames a second and comparing counts,
 * positions, colours and sizes with values worked out by hand. An effect starts by itself when its
 * object is active, so tests that need a burst set it up first, then stop and play again. Most
 * read drawParticles, which gives world positions in both simulation spaces, and the fixture's
 * still effect removes speed and expiry so that the numbers are easy to predict.
 */
#include "media/MediaTestSupport.h"

#include "platform/core/Random.h"
#include "platform/media/ParticleEffect.h"
#include "platform/world/Time.h"

#include <gtest/gtest.h>

namespace updraft::test {
namespace {

class ParticleEffectTest : public ::testing::Test {
protected:
    void SetUp() override { Time::reset(); }

    // An effect whose particles stand still and live long, so that counts and positions are exact.
    ParticleEffect* still(float rate, const char* space = "local") {
        emitter = world.createObject("Emitter");
        auto* e = emitter->addComponent<ParticleEffect>();
        e->emissionRate = rate;
        e->lifetime = 100.0f;
        e->startSpeed = 0.0f;
        // Well above what these tests emit, so the cap does not affect the counts.
        e->maxParticles = 1000;
        e->simulationSpace = space;
        return e;
    }

    World world;
    // Set by still() and null before it; the world made the object and destroys it.
    WorldObject* emitter = nullptr;
};

// The expected count is rate x frames / 60, rounded down and capped at maxParticles. So 7.5 a
// second over 120 frames gives 15, 0.5 over 60 gives 0, and 100 over 60 is cut to 20.
struct RateCase {
    float rate;
    int frames;
    int maxParticles;
    int expected;
};

TEST_F(ParticleEffectTest, EmitsAtItsRateOnScaledTime) {
    const RateCase cases[] = {
        {10.0f, 60, 1000, 10}, {30.0f, 30, 1000, 15}, {7.5f, 120, 1000, 15}, {0.5f, 60, 1000, 0},
        {0.5f, 120, 1000, 1},  {100.0f, 60, 20, 20},  {0.0f, 60, 1000, 0},
    };
    for (const RateCase& c : cases) {
        Time::reset();
        // A new world for each case, so no particles carry over.
        World w;
        auto* e = w.createObject("E")->addComponent<ParticleEffect>();
        e->emissionRate = c.rate;
        e->lifetime = 100.0f;
        e->maxParticles = c.maxParticles;
        e->Play();
        stepFrames(w, c.frames);
        EXPECT_EQ(e->particleCount(), c.expected) << "rate " << c.rate << " over " << c.frames << " frames";
    }
}

TEST_F(ParticleEffectTest, TimeScaleZeroEmitsAndMovesNothing) {
    ParticleEffect* e = still(60.0f);
    // Given a speed so that any movement during the pause would show.
    e->startSpeed = 1.0f;
    stepFrames(world, 10);
    // A copy, since the effect's own list may change in the steps that follow.
    std::vector<ParticleEffect::Particle> before = e->drawParticles();
    Time::setTimeScale(0.0f);
    stepFrames(world, 30);
    ASSERT_EQ(e->drawParticles().size(), before.size());
    EXPECT_EQ(e->drawParticles().back().position, before.back().position);
}

TEST_F(ParticleEffectTest, WorldParticlesStayBehindWhileLocalOnesFollowTheObject) {
    for (const char* space : {"world", "local"}) {
        Time::reset();
        World w;
        WorldObject* o = w.createObject("E");
        auto* e = o->addComponent<ParticleEffect>();
        e->simulationSpace = space;
        e->lifetime = 100.0f;
        e->startSpeed = 0.0f;
        e->emissionRate = 60.0f;
        stepFrames(w, 10);
        // Stopped before the move, so the particles checked were all born with the object at x =
        // 0.
        e->Stop();
        o->setLocalPosition({5.0f, 2.0f});
        stepFrames(w, 1);
        float expectedX = std::string(space) == "world" ? 0.0f : 5.0f;
        ASSERT_FALSE(e->drawParticles().empty());
        for (const ParticleEffect::Particle& p : e->drawParticles()) {
            EXPECT_NEAR(p.position.x, expectedX, 1e-4f) << space;
        }
    }
}

// At 600 a second each frame emits 10 particles while the emitter moves 0.1, so they should lie
// 0.01 apart. Births must therefore be spread along the frame's path: emitting them all at its end
// would give gaps of 0 and 0.1, outside the tolerance.
TEST_F(ParticleEffectTest, AMovingWorldEmitterLeavesAnEvenTrail) {
    ParticleEffect* e = still(600.0f, "world");
    for (int n = 1; n <= 10; ++n) {
        emitter->setLocalPosition({0.1f * static_cast<float>(n), 0.0f});
        stepFrames(world, 1);
    }
    const std::vector<ParticleEffect::Particle>& trail = e->drawParticles();
    ASSERT_GE(trail.size(), 90u);
    for (size_t n = 1; n < trail.size(); ++n) {
        EXPECT_NEAR(trail[n].position.x - trail[n - 1].position.x, 0.01f, 0.005f) << n;
    }
}

TEST_F(ParticleEffectTest, LocalParticlesTurnAndScaleWithTheirObject) {
    WorldObject* holder = world.createObject("Holder");
    holder->setLocalPosition({1.0f, -2.0f});
    holder->setLocalRotation(30.0f);
    ParticleEffect* e = still(0.0f, "local");
    emitter->setParent(holder, false);
    emitter->setLocalPosition({0.5f, 0.5f});
    emitter->setLocalScale({2.0f, 3.0f, 1.0f});
    e->burst = 1;
    e->startSpeed = 1.0f;
    e->Stop();
    e->Play();
    // Half a second at speed 1 takes the particle to (0, 0.5) in the object's own frame, as the
    // default direction is up.
    stepFrames(world, 30);
    // No step follows this turn, so drawParticles has to use the object's transform as it is when
    // called.
    holder->setLocalRotation(-45.0f);
    Vec3 expected = emitter->transformPoint({0.0f, 0.5f});
    ASSERT_EQ(e->drawParticles().size(), 1u);
    EXPECT_NEAR(e->drawParticles()[0].position.x, expected.x, 1e-4f);
    EXPECT_NEAR(e->drawParticles()[0].position.y, expected.y, 1e-4f);
}

TEST_F(ParticleEffectTest, SwitchingSpaceKeepsParticlesWhereTheyAre) {
    ParticleEffect* e = still(60.0f, "local");
    stepFrames(world, 5);
    e->Stop();
    emitter->setLocalPosition({3.0f, 0.0f});
    e->simulationSpace = "world";
    // The step takes up the switch while the emitter is at x = 3, which fixes the particles there.
    // The later move to -4 must then leave them behind.
    stepFrames(world, 1);
    emitter->setLocalPosition({-4.0f, 1.0f});
    stepFrames(world, 1);
    for (const ParticleEffect::Particle& p : e->drawParticles()) {
        EXPECT_NEAR(p.position.x, 3.0f, 1e-4f);
        EXPECT_NEAR(p.position.y, 0.0f, 1e-4f);
    }
}

TEST_F(ParticleEffectTest, DirectionIsInTheObjectsFrameAndGravityPullsWorldDown) {
    ParticleEffect* e = still(0.0f, "world");
    e->burst = 1;
    e->startSpeed = 2.0f;
    e->direction = 0.0f; // along the object's right, which the turn makes the world's up
    emitter->setLocalRotation(90.0f);
    e->Stop();
    e->Play();
    stepFrames(world, 30);
    ASSERT_EQ(e->particleCount(), 1);
    // Speed 2 for half a second is one unit, straight up after the quarter turn.
    EXPECT_NEAR(e->drawParticles()[0].position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(e->drawParticles()[0].position.y, 1.0f, 1e-4f);

    e->Clear();
    e->gravity = 4.0f;
    e->startSpeed = 0.0f;
    // The burst comes with a start, so the effect is restarted to get a new particle under the
    // changed settings.
    e->Stop();
    e->Play();
    stepFrames(world, 60);
    // Semi-implicit steps land a little past the exact fall of g t^2 / 2 = 2.
    EXPECT_NEAR(e->drawParticles()[0].position.y, -2.0f, 0.05f);
}

TEST_F(ParticleEffectTest, StopLetsLiveParticlesFinishAndClearRemovesThem) {
    ParticleEffect* e = still(30.0f);
    // At 30 a second and half a second of life, about 15 particles are alive at once.
    e->lifetime = 0.5f;
    stepFrames(world, 30);
    int live = e->particleCount();
    ASSERT_GT(live, 0);

    e->Stop();
    EXPECT_FALSE(e->isPlaying());
    EXPECT_EQ(e->particleCount(), live);
    // Ten frames are a sixth of a second, so only the oldest expire. Thirty more bring the total
    // to two thirds of a second, longer than any of them lives.
    stepFrames(world, 10);
    EXPECT_GT(e->particleCount(), 0);
    EXPECT_LT(e->particleCount(), live);
    stepFrames(world, 30);
    EXPECT_EQ(e->particleCount(), 0);

    e->Play();
    stepFrames(world, 15);
    ASSERT_GT(e->particleCount(), 0);
    e->Clear();
    EXPECT_EQ(e->particleCount(), 0);
    EXPECT_TRUE(e->drawParticles().empty());
    EXPECT_TRUE(e->isPlaying()) << "Clear removes particles but keeps emitting";
    stepFrames(world, 15);
    EXPECT_GT(e->particleCount(), 0);
}

TEST_F(ParticleEffectTest, ColourAndSizeFollowTheParticlesLife) {
    ParticleEffect* e = still(0.0f);
    e->lifetime = 1.0f;
    e->burst = 1;
    e->startColor = {1.0f, 0.0f, 0.0f, 1.0f};
    e->endColor = {0.0f, 0.0f, 1.0f, 0.0f};
    e->startSize = 1.0f;
    e->endSize = 0.0f;
    e->Stop();
    e->Play();
    // Fifteen frames are a quarter of the one-second life, so each value has gone a quarter of the
    // way from start to end: red 1 to 0.75, blue 0 to 0.25.
    stepFrames(world, 15);
    const ParticleEffect::Particle& p = e->drawParticles().at(0);
    EXPECT_NEAR(p.color.r, 0.75f, 1e-4f);
    EXPECT_NEAR(p.color.b, 0.25f, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.75f, 1e-4f);
    EXPECT_NEAR(p.size, 0.75f, 1e-4f);
}

TEST_F(ParticleEffectTest, AnInactiveObjectSimulatesNothingAndPlaysAgainOnActivation) {
    ParticleEffect* e = still(60.0f);
    stepFrames(world, 10);
    // Deactivation removes the live particles at once, without waiting for a step.
    emitter->setActive(false);
    EXPECT_EQ(e->particleCount(), 0);
    EXPECT_FALSE(e->isPlaying());
    stepFrames(world, 10);
    EXPECT_EQ(e->particleCount(), 0);

    emitter->setActive(true);
    EXPECT_TRUE(e->isPlaying());

    // With this off, activation no longer starts the effect, and the earlier stop stays in force.
    e->playOnActivate = false;
    emitter->setActive(false);
    emitter->setActive(true);
    EXPECT_FALSE(e->isPlaying());
    stepFrames(world, 10);
    EXPECT_EQ(e->particleCount(), 0);
}

// Effects need their own source of randomness, or the number of particles on screen would change
// the game's random sequence. peek reads the generator's state without advancing it, so equal
// values mean nothing was drawn.
TEST_F(ParticleEffectTest, NeverDrawsFromTheGamesGenerator) {
    Random::seed(7);
    uint32_t before = Random::peek();
    ParticleEffect* e = still(120.0f);
    // A full circle of directions gives the effect a reason to pick random numbers.
    e->spread = 360.0f;
    stepFrames(world, 30);
    EXPECT_GT(e->particleCount(), 0);
    EXPECT_EQ(Random::peek(), before);
}

TEST_F(ParticleEffectTest, ScreenFilesGetAnErrorForAnUnknownSimulationSpace) {
    // Needed before loadFields, which would otherwise find no class and report an unknown field.
    ensureAudioComponentsRegistered();
    ParticleEffect* e = still(1.0f);
    TestFieldContext ctx;
    loadFields(*e, {{"simulationSpace", "world"}}, ctx);
    EXPECT_TRUE(ctx.errors.empty());
    EXPECT_EQ(e->simulationSpace, "world");
    // Uses the same context, so the single error expected below also shows that the valid value
    // added none.
    loadFields(*e, {{"simulationSpace", "screen"}}, ctx);
    ASSERT_EQ(ctx.errors.size(), 1u);
    EXPECT_EQ(ctx.errors[0], "expected one of \"local\", \"world\"");
}

} // namespace
} // namespace updraft::test
