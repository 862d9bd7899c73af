/*
 * Checks how a Pool fills one queue per kind from its templates, hands objects out, takes them
 * back, and adds explosions, sounds and timed gem rewards. Most tests build a PoolWorld with some
 * number of kinds, call start() to get a filled Pool, and then look at queues, active objects and
 * playing sounds. A kind is the index of its template, and templates are changed before start()
 * because the first frame makes the parked copies. Requests that cannot be met are expected to
 * give null and a report on stderr, which the tests capture.
 */
#include "game/hazards/Pool.h"
#include "game/hazards/HazardComponents.h"
#include "platform/data/Registry.h"
#include "tests/hazards/PoolTestWorld.h"

#include <gtest/gtest.h>

#include <set>

namespace updraft::test {
namespace {

constexpr int kGemReward = 8;
constexpr int kExplosion = 9;

TEST(PoolFillTest, FirstFrameParksSixInactiveCopiesOfEachKind) {
    PoolWorld w(3);
    w.pool = w.world.createObject("Pool")->addComponent<Pool>();
    for (const auto& t : w.templates) {
        // The pool gets plain pointers; the world helper keeps ownership of the templates.
        w.pool->templates.push_back(t.get());
    }
    EXPECT_TRUE(w.pool->poolDictionary.empty()) << "no queues before the first frame";
    // Counted after the Pool's own object exists, so the difference is just the copies: 3 kinds *
    // 6 = 18.
    const size_t before = w.world.objectCount();
    w.frame();

    EXPECT_EQ(w.world.objectCount() - before, 18u);
    for (int k = 0; k < 3; ++k) {
        ASSERT_EQ(w.queue(k).size(), 6u) << "kind " << k;
        for (WorldObject* o : w.queue(k)) {
            EXPECT_EQ(o->name(), PoolWorld::kindName(k));
            EXPECT_TRUE(w.parked(*o));
        }
    }
}

TEST(PoolFillTest, PoolCountListsTheParkedObjectsOfEachKind) {
    PoolWorld w(3);
    Pool& pool = w.start();
    pool.SpawnPooledObject(1, Vec3{});
    pool.SpawnPooledObject(1, Vec3{});

    Registry r;
    registerHazardComponents(r);
    // Reads the count through the registered field, as a list with one number per kind. Two
    // objects taken from kind 1 leave 6 - 2 = 4 there and 6 in the others.
    const FieldInfo* count = r.find("Pool")->field("poolCount");
    ASSERT_NE(count, nullptr);
    const Value v = count->read(pool);
    ASSERT_EQ(v.kind, Value::Kind::List);
    ASSERT_EQ(v.list.size(), 3u);
    EXPECT_EQ(v.list[0].i, 6);
    EXPECT_EQ(v.list[1].i, 4);
    EXPECT_EQ(v.list[2].i, 6);
}

TEST(PoolQueueTest, AnEmptyQueueGrowsByOneCopy) {
    PoolWorld w(1);
    Pool& pool = w.start();
    std::set<WorldObject*> taken;
    // Six takes use up the parked copies, and the seventh finds the queue empty and needs a new
    // one. The set proves that no object was handed out twice.
    for (int n = 0; n < 7; ++n) {
        WorldObject* o = pool.SpawnPooledObjectReturn(0, Vec3{1.0f, 2.0f, 0.0f});
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(o->activeSelf());
        EXPECT_EQ(o->position(), (Vec3{1.0f, 2.0f, 0.0f}));
        taken.insert(o);
    }
    EXPECT_EQ(taken.size(), 7u);
    EXPECT_TRUE(w.queue(0).empty());

    for (WorldObject* o : taken) {
        pool.ReturnPooledObjectToQueue(0, o, false);
        EXPECT_TRUE(w.parked(*o));
    }
    // The extra copy stays in the pool, so the queue ends one longer than it began.
    EXPECT_EQ(w.queue(0).size(), 7u);
}

TEST(PoolQueueTest, TheObjectParkedLongestIsTakenFirst) {
    PoolWorld w(1);
    Pool& pool = w.start();
    // Copied before anything is taken, because taking changes the queue itself.
    const std::vector<WorldObject*> p(w.queue(0).begin(), w.queue(0).end());
    WorldObject* p1 = pool.SpawnPooledObjectReturn(0, Vec3{});
    WorldObject* p2 = pool.SpawnPooledObjectReturn(0, Vec3{});
    EXPECT_EQ(p1, p[0]);
    EXPECT_EQ(p2, p[1]);
    pool.ReturnPooledObjectToQueue(0, p1, false);
    pool.ReturnPooledObjectToQueue(0, p2, false);

    // Returned objects join the back: after two takes the queue is p2 to p5, then p0 and p1 follow
    // in the order they came back.
    const std::vector<WorldObject*> expected{p[2], p[3], p[4], p[5], p[0], p[1]};
    for (WorldObject* e : expected) {
        EXPECT_EQ(pool.SpawnPooledObjectReturn(0, Vec3{}), e);
    }
}

TEST(PoolQueueTest, TakingKeepsTheRotationAndScaleOfTheReturnedObject) {
    PoolWorld w(1);
    Pool& pool = w.start();
    WorldObject* o = pool.SpawnPooledObjectReturn(0, Vec3{});
    o->setRotation(30.0f);
    o->setLocalScale(Vec3{2.0f, 2.0f, 1.0f});
    pool.ReturnPooledObjectToQueue(0, o, false);
    // Five other copies wait ahead of the returned object, so the sixth take is the one that hands
    // it out again.
    for (int n = 0; n < 6; ++n) {
        pool.SpawnPooledObject(0, Vec3{});
    }
    EXPECT_EQ(o->rotation(), 30.0f);
    EXPECT_EQ(o->localScale(), (Vec3{2.0f, 2.0f, 1.0f}));
}

// Ten kinds, so that the explosion (9) and the reward diamond (8) exist.
class PoolEffectsTest : public ::testing::Test {
protected:
    PoolEffectsTest() : w(10) {}
    Pool& pool() { return *w.pool; }
    PoolWorld w;
};

TEST_F(PoolEffectsTest, ReturnWithExplosionShowsOneAtTheObjectAndPlaysAnExplosionSound) {
    w.start();
    WorldObject* o = pool().SpawnPooledObjectReturn(0, Vec3{1.5f, -2.0f, 0.0f});
    pool().ReturnPooledObjectToQueue(0, o, true);

    const auto explosions = w.active(kExplosion);
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_EQ(explosions[0]->position(), (Vec3{1.5f, -2.0f, 0.0f}));
    const auto sounds = w.playing();
    ASSERT_EQ(sounds.size(), 1u);
    // The sound is drawn at random, so the test accepts the whole range 4 to 9 rather than one
    // number.
    EXPECT_GE(sounds[0], 4);
    EXPECT_LE(sounds[0], 9);
    EXPECT_TRUE(w.parked(*o));
    EXPECT_EQ(w.queue(0).back(), o);
}

TEST_F(PoolEffectsTest, ReturnWithoutExplosionIsSilent) {
    w.start();
    WorldObject* o = pool().SpawnPooledObjectReturn(0, Vec3{1.5f, -2.0f, 0.0f});
    pool().ReturnPooledObjectToQueue(0, o, false);
    EXPECT_TRUE(w.active(kExplosion).empty());
    EXPECT_TRUE(w.playing().empty());
}

TEST_F(PoolEffectsTest, OnlyTakingAnExplosionThroughSpawnPooledObjectPlaysASound) {
    w.start();
    // This call hands the object to its caller and stays silent even for kind 9; the sound belongs
    // to SpawnPooledObject.
    pool().SpawnPooledObjectReturn(kExplosion, Vec3{});
    EXPECT_EQ(w.active(kExplosion).size(), 1u);
    EXPECT_TRUE(w.playing().empty());

    pool().SpawnPooledObject(kGemReward, Vec3{});
    EXPECT_TRUE(w.playing().empty()) << "only kind 9 has a sound";

    pool().SpawnPooledObject(kExplosion, Vec3{});
    EXPECT_EQ(w.active(kExplosion).size(), 2u);
    EXPECT_EQ(w.playing().size(), 1u);
}

TEST_F(PoolEffectsTest, ExplosionSoundsAreDrawnFromFourToNineBothIncluded) {
    w.start();
    std::set<int> heard;
    // With six equally likely sounds, 300 draws make missing one practically impossible. The
    // explosions are not returned, so the queue also has to grow along the way.
    for (int n = 0; n < 300; ++n) {
        pool().SpawnPooledObject(kExplosion, Vec3{});
        const auto sounds = w.playing();
        ASSERT_EQ(sounds.size(), 1u);
        heard.insert(sounds[0]);
        // Without this, sounds from earlier rounds could still be playing and the count of one
        // would fail.
        w.silence();
    }
    EXPECT_EQ(heard, (std::set<int>{4, 5, 6, 7, 8, 9}));
}

// Runs two rewards at once to show that each keeps its own position and timing.
TEST_F(PoolEffectsTest, GemRewardSendsItsDiamondsATenthOfASecondApartWhereTheRewardBegan) {
    std::vector<double> times;
    w.setKind(kGemReward, [&times](WorldObject& o) { o.addComponent<ActivationClock>(&times); });
    w.start();
    // Drops anything recorded while the pool was filled, so that times[0] is the first diamond.
    times.clear();
    const double start = Time::time();
    pool().SpawnGemReward(3, Vec3{2.0f, 1.0f, 0.0f});
    pool().SpawnGemReward(1, Vec3{-2.0f, 0.0f, 0.0f});
    w.frames(30);

    ASSERT_EQ(times.size(), 4u);
    // Both rewards release a diamond at once, giving times[0] and times[1]; the first reward's
    // other two follow at about 0.1 and 0.2 s as times[2] and times[3].
    std::vector<double> first{times[0], times[2], times[3]};
    for (size_t i = 0; i < first.size(); ++i) {
        // A wait can end only on a frame, so a diamond may be up to one frame late; the 1e-6
        // absorbs rounding.
        EXPECT_GE(first[i] - start, 0.1 * static_cast<double>(i) - 1e-6) << "diamond " << i;
        EXPECT_LT(first[i] - start, 0.1 * static_cast<double>(i) + kPoolDt) << "diamond " << i;
    }
    EXPECT_EQ(times[1], start) << "the second reward's only diamond comes out at once";
    const auto gems = w.active(kGemReward);
    ASSERT_EQ(gems.size(), 4u);
    int atFirst = 0;
    for (WorldObject* g : gems) {
        atFirst += g->position() == Vec3{2.0f, 1.0f, 0.0f} ? 1 : 0;
    }
    EXPECT_EQ(atFirst, 3);
}

TEST_F(PoolEffectsTest, GemRewardWaitsFollowTheTimeScale) {
    std::vector<double> times;
    w.setKind(kGemReward, [&times](WorldObject& o) { o.addComponent<ActivationClock>(&times); });
    w.start();
    times.clear();
    Time::setTimeScale(0.5f);
    pool().SpawnGemReward(2, Vec3{});
    w.frames(6);
    EXPECT_EQ(times.size(), 1u) << "0.1 s of real time is only 0.05 s of game time";
    // Thirteen frames in all are about 0.217 s of real time, or 0.108 s at half speed, just past
    // the 0.1 s wait.
    w.frames(7);
    EXPECT_EQ(times.size(), 2u);
}

// Zero and negative counts must not release even the diamond that normally comes out at once.
TEST_F(PoolEffectsTest, GemRewardOfNothingSpawnsNothing) {
    w.start();
    pool().SpawnGemReward(0, Vec3{});
    pool().SpawnGemReward(-2, Vec3{});
    w.frames(30);
    EXPECT_TRUE(w.active(kGemReward).empty());
    EXPECT_EQ(w.queue(kGemReward).size(), 6u);
}

TEST(PoolMissingKindTest, AKindWithoutATemplateHandsOutNothingAndIsReportedOnce) {
    PoolWorld w(3);
    w.removeKind(1);
    Pool& pool = w.start();
    EXPECT_EQ(pool.poolDictionary.count(1), 0u);

    testing::internal::CaptureStderr();
    EXPECT_EQ(pool.SpawnPooledObjectReturn(1, Vec3{}), nullptr);
    pool.SpawnPooledObject(1, Vec3{});
    EXPECT_EQ(pool.SpawnPooledObjectReturn(7, Vec3{}), nullptr);
    EXPECT_EQ(pool.SpawnPooledObjectReturn(-1, Vec3{}), nullptr);
    // The reward uses kind 8, which a pool of three kinds lacks. Twenty frames leave time for a
    // second diamond, which must not cause a second report.
    pool.SpawnGemReward(2, Vec3{});
    w.frames(20);
    const std::string report = testing::internal::GetCapturedStderr();

    // The space after the number keeps "kind 1 " from matching a longer number such as 10.
    for (const char* kind : {"kind 1 ", "kind 7 ", "kind -1 ", "kind 8 "}) {
        const size_t at = report.find(kind);
        ASSERT_NE(at, std::string::npos) << kind << " in: " << report;
        EXPECT_EQ(report.find(kind, at + 1), std::string::npos) << kind << " reported twice: " << report;
    }
    EXPECT_NE(report.find("screen"), std::string::npos);
}

TEST(PoolMissingKindTest, ReturningUnderAKindWithoutAQueueParksNothing) {
    PoolWorld w(2);
    Pool& pool = w.start();
    WorldObject* o = pool.SpawnPooledObjectReturn(0, Vec3{1.0f, 1.0f, 0.0f});
    testing::internal::CaptureStderr();
    // Kind 5 has no queue, so the object is not put anywhere: queue 0 stays at 6 - 1 = 5. The null
    // return below must not add an entry either.
    pool.ReturnPooledObjectToQueue(5, o, true);
    pool.ReturnPooledObjectToQueue(0, nullptr, true);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(w.queue(0).size(), 5u);
    EXPECT_EQ(w.queue(1).size(), 6u);
}

// Kind 9 does not exist with two kinds, so the explosion fails with a report and no sound, but the
// return itself must still finish.
TEST(PoolMissingKindTest, AnExplosionWithoutATemplateStillParksTheObject) {
    PoolWorld w(2);
    Pool& pool = w.start();
    WorldObject* o = pool.SpawnPooledObjectReturn(0, Vec3{1.0f, 1.0f, 0.0f});
    testing::internal::CaptureStderr();
    pool.ReturnPooledObjectToQueue(0, o, true);
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("kind 9 "), std::string::npos);
    EXPECT_TRUE(w.parked(*o));
    EXPECT_TRUE(w.playing().empty());
}

// The template is set but no frame has run, so there is no queue yet; the report must name this
// cause.
TEST(PoolMissingKindTest, RequestsBeforeTheFirstFrameHandOutNothing) {
    PoolWorld w(1);
    Pool* pool = w.world.createObject("Pool")->addComponent<Pool>();
    pool->templates.push_back(w.templates[0].get());
    testing::internal::CaptureStderr();
    EXPECT_EQ(pool->SpawnPooledObjectReturn(0, Vec3{}), nullptr);
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("before"), std::string::npos) << report;
}

// A template whose description could not be built: it makes no object.
class NoObjectTemplate : public Template {
public:
    const std::string& name() const override { return name_; }
    WorldObject* build(World&, WorldObject*) const override { return nullptr; }

private:
    std::string name_ = "Broken";
};

// Unlike a kind without a template, this one gets a queue, but it stays empty. Filling, both ways
// of taking and adding three more all run into the failed build, yet the report appears once and
// kind 0 still fills normally.
TEST(PoolMissingKindTest, AKindWhoseTemplateMakesNoObjectHandsOutNothingAndIsReportedOnce) {
    PoolWorld w(1);
    NoObjectTemplate broken;
    Pool* pool = w.world.createObject("Pool")->addComponent<Pool>();
    pool->templates = {w.templates[0].get(), &broken};
    testing::internal::CaptureStderr();
    w.frame();
    EXPECT_EQ(pool->GetPooledObject(1), nullptr);
    EXPECT_EQ(pool->SpawnPooledObjectReturn(1, Vec3{}), nullptr);
    pool->AddPooledObjetcToQueue(1, 3);
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(pool->poolDictionary.at(1).empty());
    EXPECT_EQ(pool->poolDictionary.at(0).size(), 6u);
    const size_t at = report.find("template 'Broken'");
    ASSERT_NE(at, std::string::npos) << report;
    EXPECT_EQ(report.find("template 'Broken'", at + 1), std::string::npos) << report;
}

} // namespace
} // namespace updraft::test
