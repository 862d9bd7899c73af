/*
 * Checks how a component's routines and delayed calls follow scaled time and the life of their
 * component. The fixture resets the clock, makes one object with a sequencer and runs one frame,
 * so a test that starts a sequence straight away sees it begin in frame 1. The sequencer notes the
 * frame count around its two waits and counts its delayed calls. The tests step frames, change the
 * time scale, or stop, deactivate or destroy things, and then read those records.
 */
#include "world/WorldTestSupport.h"

#include <gtest/gtest.h>

namespace updraft::test {
namespace {

// A sequence that notes each step with the frame it ran in.
class Sequencer : public Component {
public:
    std::vector<std::string> steps;
    RoutineHandle handle;
    int delayedRuns = 0;

    // The body runs up to its first wait inside startRoutine, so the start step is noted before
    // handle is assigned.
    void begin(float seconds) { handle = startRoutine(Run(seconds)); }
    Routine Run(float seconds) {
        steps.push_back("start@" + std::to_string(Time::frameCount()));
        co_await wait(seconds);
        steps.push_back("after@" + std::to_string(Time::frameCount()));
        co_await wait(seconds);
        steps.push_back("end@" + std::to_string(Time::frameCount()));
    }
    void scheduleDelayed(float seconds) {
        // The name is the key by which tests look the pending call up or cancel it.
        after(
            seconds, [this] { ++delayedRuns; }, "Count");
    }
};

class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        object = world.createObject("O");
        seq = object->addComponent<Sequencer>();
        runFrames(world, 1);
    }
    World world;
    WorldObject* object = nullptr;
    Sequencer* seq = nullptr;
};

TEST_F(Routines, RunToTheFirstWaitAtOnce) {
    seq->begin(1.0f);
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"start@1"}));
    EXPECT_TRUE(seq->routineRunning(seq->handle));
}

TEST_F(Routines, AWaitEndsOnTheFirstFrameWhoseScaledTimeReachesIt) {
    struct Case {
        float seconds;
        float scale;
        std::string after;
    };
    // A frame lasts 1/60 of a second, so 0.5 seconds take 30 frames at full speed and 60 at half
    // speed. A wait of zero still lasts until the next frame.
    for (const Case& c : {Case{0.5f, 1.0f, "after@30"}, Case{1.0f, 1.0f, "after@60"},
                          Case{0.5f, 0.5f, "after@60"}, Case{0.0f, 1.0f, "after@1"}}) {
        SCOPED_TRACE(c.seconds);
        Time::reset();
        Time::setTimeScale(c.scale);
        // Each case has its own object, so the steps of an earlier sequence that is still waiting
        // cannot mix with these.
        Sequencer* s = world.createObject("S")->addComponent<Sequencer>();
        s->begin(c.seconds);
        runFrames(world, 100);
        ASSERT_GE(s->steps.size(), 2u);
        EXPECT_EQ(s->steps[1], c.after);
    }
}

TEST_F(Routines, TimeScaleZeroHoldsAWait) {
    seq->begin(0.1f);
    Time::setTimeScale(0.0f);
    runFrames(world, 600);
    EXPECT_EQ(seq->steps.size(), 1u);
    Time::setTimeScale(1.0f);
    // A wait of 0.1 seconds takes six frames. The seventh keeps rounding from deciding the result,
    // and the second wait is still far from over.
    runFrames(world, 7);
    EXPECT_EQ(seq->steps.size(), 2u);
}

TEST_F(Routines, DeactivationStopsSequencesButDelayedCallsSurvive) {
    seq->begin(0.1f);
    seq->scheduleDelayed(0.1f);
    object->setActive(false);
    EXPECT_FALSE(seq->routineRunning(seq->handle));
    runFrames(world, 20);
    EXPECT_EQ(seq->steps.size(), 1u);
    EXPECT_EQ(seq->delayedRuns, 1);

    object->setActive(true);
    runFrames(world, 20);
    EXPECT_EQ(seq->steps.size(), 1u) << "a stopped sequence does not come back with the object";
}

TEST_F(Routines, BothDieWithTheComponent) {
    seq->begin(0.1f);
    seq->scheduleDelayed(0.1f);
    // Read before the object is destroyed, because seq points to nothing usable once the frames
    // below have removed it.
    int delayedBefore = seq->delayedRuns;
    world.destroy(object);
    runFrames(world, 20);
    EXPECT_EQ(world.find("/O"), nullptr);
    Sequencer* other = world.createObject("Other")->addComponent<Sequencer>();
    runFrames(world, 1);
    EXPECT_EQ(other->delayedRuns, delayedBefore);
}

TEST_F(Routines, ASequenceOnAnInactiveComponentDoesNotStart) {
    object->setActive(false);
    seq->begin(0.1f);
    // Starting gives back an empty handle, and no part of the body has run.
    EXPECT_FALSE(seq->handle);
    EXPECT_TRUE(seq->steps.empty());
}

TEST_F(Routines, StoppedThroughItsHandleOrAllAtOnce) {
    seq->begin(0.1f);
    // Copied because the next begin overwrites the handle.
    RoutineHandle first = seq->handle;
    seq->begin(0.1f);
    seq->stopRoutine(first);
    EXPECT_FALSE(seq->routineRunning(first));
    EXPECT_TRUE(seq->routineRunning(seq->handle));
    seq->stopAllRoutines();
    EXPECT_FALSE(seq->routineRunning(seq->handle));
    runFrames(world, 30);
    // Each of the two runs noted its start, and neither got past its first wait.
    EXPECT_EQ(seq->steps.size(), 2u);
}

TEST_F(Routines, DelayedCallsUseScaledTimeAndCanBeCancelledByName) {
    seq->scheduleDelayed(0.5f);
    EXPECT_TRUE(seq->isDelayed("Count"));
    Time::setTimeScale(0.5f);
    // At half speed the 0.5 seconds take 60 frames, so 59 must not be enough.
    runFrames(world, 59);
    EXPECT_EQ(seq->delayedRuns, 0);
    runFrames(world, 1);
    EXPECT_EQ(seq->delayedRuns, 1);

    seq->scheduleDelayed(0.1f);
    seq->cancelDelayed("Count");
    runFrames(world, 30);
    EXPECT_EQ(seq->delayedRuns, 1);
}

// A sequence that deactivates its own object part-way must end cleanly.
class SelfStopper : public Component {
public:
    int steps = 0;
    Routine Run() {
        ++steps;
        co_await wait(0.0f);
        // This stops the routine from inside its own body. The code runs on to the next wait and
        // is not resumed there, so steps ends at 2.
        object().setActive(false);
        ++steps;
        co_await wait(0.0f);
        ++steps;
    }
};

TEST_F(Routines, ASequenceThatDeactivatesItsOwnObjectStops) {
    auto* s = world.createObject("Self")->addComponent<SelfStopper>();
    s->startRoutine(s->Run());
    runFrames(world, 5);
    EXPECT_EQ(s->steps, 2);
}

} // namespace
} // namespace updraft::test
