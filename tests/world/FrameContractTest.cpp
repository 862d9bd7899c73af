/*
 * Checks the order of the phases in a frame, the limits on a frame's length and what happens to a
 * component switched off while it is being created. Small components and a system add a word to a
 * shared log when they are called, and the tests compare that log with the expected list. Time is
 * global, so each test resets it before building a world.
 */
#include "world/WorldTestSupport.h"

#include "platform/world/WorldSystem.h"

#include <gtest/gtest.h>

#include <cmath>

namespace updraft::test {
namespace {

using Log = std::vector<std::string>;

// Notes the two points of the frame where the world's systems run.
class PhaseSystem : public WorldSystem {
public:
    // Keeps a reference, so the log must outlive the system.
    explicit PhaseSystem(Log& log) : log_(log) {}
    void onInput(World&) override { log_.push_back("input"); }
    void onContacts(World&) override { log_.push_back("contacts"); }

private:
    Log& log_;
};

class FirstFrameNote : public Component {
public:
    explicit FirstFrameNote(Log* log) : log_(log) {}
    void onFirstFrame() override { log_->push_back("first frame"); }

private:
    Log* log_;
};

class DestroyNote : public Component {
public:
    explicit DestroyNote(Log* log) : log_(log) {}
    void onDestroyed() override { log_->push_back("destruction"); }

private:
    Log* log_;
};

// In its first frame it sets up, for the next frame, one event of every phase: a component that will
// have its first frame, a delayed call and a timed sequence that come due; in that next frame's step it
// destroys an object and asks for a screen change.
class PhaseDriver : public Component {
public:
    explicit PhaseDriver(Log* log) : log_(log) {}
    void onFrame() override {
        if (++frames_ == 1) {
            world().createObject("Newcomer")->addComponent<FirstFrameNote>(log_);
            // Both waits are shorter than a 60th of a second (about 0.017 s), so they are due by
            // the next frame. The delayed call is expected before the timed sequence.
            after(0.01f, [this] { log_->push_back("delayed call"); });
            startRoutine(Sequence());
            return;
        }
        if (frames_ == 2) {
            log_->push_back("frame step");
            // Neither request acts at once: the object is destroyed and the screen changed only
            // after the contacts phase, which is why their notes close the log.
            world().destroy(world().find("/Victim"));
            world().loadScreen(2);
        }
    }

private:
    Routine Sequence() {
        // The routine pauses here and adds its note only when it is resumed.
        co_await wait(0.01f);
        log_->push_back("timed sequence");
    }

    Log* log_;
    int frames_ = 0;
};

TEST(FrameContract, EveryPhaseOfAFrameRunsInItsPlace) {
    Time::reset();
    // Declared before the world so that it is destroyed after it, as components hold pointers to
    // it.
    Log log;
    World world;
    PhaseSystem system(log);
    world.addSystem(&system);
    world.setScreenLoader([&log](World&, int) {
        log.push_back("screen change");
        return true;
    });
    world.createObject("Victim")->addComponent<DestroyNote>(&log);
    world.createObject("Driver")->addComponent<PhaseDriver>(&log);
    runFrames(world, 1);
    // The first frame only sets things up, so its notes are dropped and the log holds the second
    // frame alone.
    log.clear();

    runFrames(world, 1);
    EXPECT_EQ(log, (Log{"input", "first frame", "frame step", "delayed call", "timed sequence", "contacts",
                        "destruction", "screen change"}));
}

TEST(FrameContract, AFrameLongerThanAThirdOfASecondCountsAsAThird) {
    // With the time scale at 0.5, a 5 s frame counts as 1/3 s unscaled and 1/6 s scaled, and
    // time() also stands at 1/6 after that one frame. A frame of 0.3 s is under the limit and
    // stays whole, while a negative one counts as 0 so that time does not run backward.
    const struct {
        float given;
        float counted;
    } cases[] = {{1.0f / 60.0f, 1.0f / 60.0f},
                 {0.3f, 0.3f},
                 {5.0f, 1.0f / 3.0f},
                 {INFINITY, 1.0f / 3.0f},
                 {-1.0f, 0.0f}};
    for (const auto& c : cases) {
        Time::reset();
        Time::setTimeScale(0.5f);
        World world;
        world.frame(c.given, {});
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), c.counted) << c.given;
        EXPECT_FLOAT_EQ(Time::deltaTime(), c.counted * 0.5f) << c.given;
        EXPECT_DOUBLE_EQ(Time::time(), c.counted * 0.5f) << c.given;
    }
    // Time's state outlives the test, so it is reset for those that follow.
    Time::reset();
}

// Turns its own object off (or itself, or destroys its object) in onCreated.
class OffInCreation : public Component {
public:
    enum class How { deactivate, disable, destroy };
    OffInCreation(How how, Log* log) : how_(how), log_(log) {}
    void onCreated() override {
        log_->push_back("created");
        if (how_ == How::deactivate) {
            object().setActive(false);
        } else if (how_ == How::disable) {
            setEnabled(false);
        } else {
            world().destroy(&object());
        }
    }
    void onActivated() override { log_->push_back("activated"); }
    void onFirstFrame() override { log_->push_back("first frame"); }
    void onFrame() override { log_->push_back("frame"); }

private:
    How how_;
    Log* log_;
};

TEST(FrameContract, AComponentSwitchedOffInItsOwnCreationIsNeitherActivatedNorStepped) {
    for (OffInCreation::How how :
         {OffInCreation::How::deactivate, OffInCreation::How::disable, OffInCreation::How::destroy}) {
        Time::reset();
        Log log;
        World world;
        WorldObject* o = world.createObject("Shy");
        auto* c = o->addComponent<OffInCreation>(how, &log);
        runFrames(world, 3);
        EXPECT_EQ(log, Log{"created"}) << static_cast<int>(how);
        // The object is gone after these frames, so o and c must not be used any more.
        if (how == OffInCreation::How::destroy) {
            continue;
        }
        EXPECT_FALSE(c->isLive());
        log.clear();
        // One of the two was off, depending on the case, and turning on both serves either.
        // Activation and the first frame then come late, but creation is not repeated.
        o->setActive(true);
        c->setEnabled(true);
        runFrames(world, 1);
        EXPECT_EQ(log, (Log{"activated", "first frame", "frame"})) << static_cast<int>(how);
    }
}

} // namespace
} // namespace updraft::test
