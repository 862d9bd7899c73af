/*
 * Checks when a world calls the hooks of its components, from creation and activation through the
 * frames to deactivation and destruction. Most tests attach probes that write "<object>:<hook>"
 * lines into the fixture's log, clear it just before the step under test and then compare the
 * whole log, so a missing, extra or misplaced hook fails. Frames advance through runFrames, and
 * screens come from a loader callback set in the test itself. Small local components cover what a
 * probe cannot show, such as focus changes, step order and switching another object during a
 * frame.
 */
#include "world/WorldTestSupport.h"

#include "platform/world/SingleInstance.h"

#include <gtest/gtest.h>

#include <random>

namespace updraft::test {
namespace {

using Log = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
protected:
    // The clock is reached without an object, so it would carry over from one test to the next
    // without this reset.
    void SetUp() override { Time::reset(); }
    // Members are destroyed in reverse order of declaration, so the log has to stay declared
    // before the world.
    Log log; // outlives the world, whose objects log their destruction
    World world;
};

TEST_F(Lifecycle, ScreenLoadBuildsEverythingBeforeHooksThenRunsThemObjectByObject) {
    world.setScreenLoader([this](World& w, int) {
        WorldObject* a = w.createObject("A");
        a->addComponent<Probe>(&log);
        WorldObject* hidden = w.createObject("Hidden");
        hidden->addComponent<Probe>(&log);
        hidden->setActive(false);
        WorldObject* b = w.createObject("B", a);
        b->addComponent<Probe>(&log);
        EXPECT_TRUE(log.empty()) << "no hook may run while the screen is being built";
        return true;
    });
    world.loadScreenNow(1);
    // A gets both of its hooks before B gets its first. Hidden gets none, not even created,
    // because it was already inactive when the build ended.
    EXPECT_EQ(log, (Log{"A:created", "A:activated", "B:created", "B:activated"}));

    log.clear();
    runFrames(world, 1);
    EXPECT_EQ(log, (Log{"A:first", "B:first"}));

    log.clear();
    // The creation hook was only held back: the first activation delivers it, just ahead of the
    // activation hook.
    world.find("/Hidden")->setActive(true);
    EXPECT_EQ(log, (Log{"Hidden:created", "Hidden:activated"}));
}

TEST_F(Lifecycle, NoFirstFrameInTheFrameThatLoadedTheScreen) {
    WorldObject* loader = world.createObject("Loader");
    Probe* p = loader->addComponent<Probe>(&log);
    // Loader's first-frame hook is used up here. Otherwise it would appear among the lines
    // compared after the screen change.
    runFrames(world, 1);
    world.setScreenLoader([this](World& w, int) {
        w.createObject("Fresh")->addComponent<Probe>(&log);
        return true;
    });
    log.clear();
    // This only asks for the change. The next frame carries it out at its end, so that frame logs
    // the teardown of Loader and the setup of Fresh but no first-frame hook.
    world.loadScreen(2);
    runFrames(world, 1);
    EXPECT_EQ(log, (Log{"Loader:deactivated", "Loader:destroyed", "Fresh:created", "Fresh:activated"}));
    (void)p;
    log.clear();
    runFrames(world, 1);
    EXPECT_EQ(log, (Log{"Fresh:first"}));
}

TEST_F(Lifecycle, TemplateCopiesOfActiveAndInactiveTemplates) {
    CodeTemplate active("On", true, &log);
    CodeTemplate inactive("Off", false, &log);

    WorldObject* on = world.instantiate(active, {1, 2, 0}, 90.0f);
    EXPECT_EQ(log, (Log{"On:created", "On:activated", "OnChild:created", "OnChild:activated"}));
    EXPECT_EQ(on->position(), (Vec3{1, 2, 0}));
    EXPECT_FLOAT_EQ(on->rotation(), 90.0f);

    log.clear();
    // The template adds its probes while the root is still active and switches the root off last.
    // The log stays empty all the same, because hooks wait until the whole copy has been built.
    WorldObject* off = world.instantiate(inactive, {}, 0.0f);
    EXPECT_TRUE(log.empty());
    off->setActive(true);
    EXPECT_EQ(log, (Log{"Off:created", "Off:activated", "OffChild:created", "OffChild:activated"}));
}

TEST_F(Lifecycle, ActivationFollowsTheHierarchy) {
    WorldObject* parent = world.createObject("P");
    parent->addComponent<Probe>(&log);
    WorldObject* child = world.createObject("C", parent);
    // Switched off before its probe is added, so the child's creation hook is still owed when the
    // log is cleared.
    child->setActive(false);
    child->addComponent<Probe>(&log);
    log.clear();

    // An inactive child under an active parent wakes when activated.
    child->setActive(true);
    EXPECT_EQ(log, (Log{"C:created", "C:activated"}));

    // Deactivating the parent deactivates the child with it.
    log.clear();
    parent->setActive(false);
    EXPECT_EQ(log, (Log{"P:deactivated", "C:deactivated"}));
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    // The reverse: activating a child under an inactive parent runs nothing until the parent comes back.
    child->setActive(false);
    log.clear();
    child->setActive(true);
    EXPECT_TRUE(log.empty());
    parent->setActive(true);
    // Neither object logs created again, since both had that hook on their first activation.
    EXPECT_EQ(log, (Log{"P:activated", "C:activated"}));
}

TEST_F(Lifecycle, DisablingAComponentStopsItsHooksAndEnablingBringsThemBack) {
    WorldObject* o = world.createObject("O");
    Probe* p = o->addComponent<Probe>(&log);
    runFrames(world, 2);
    // The first frame counts as well: the first-frame hook and the frame hook run in the same
    // frame, so two frames give 2.
    EXPECT_EQ(p->frames, 2);

    log.clear();
    p->setEnabled(false);
    runFrames(world, 3);
    EXPECT_EQ(log, (Log{"O:deactivated"}));
    EXPECT_EQ(p->frames, 2);

    log.clear();
    p->setEnabled(true);
    EXPECT_EQ(log, (Log{"O:activated"}));
    runFrames(world, 1);
    EXPECT_EQ(p->frames, 3) << "its first frame ran before, so it steps at once";
}

TEST_F(Lifecycle, AComponentDeactivatedBeforeItsFirstFrameWaitsForItsNextActivation) {
    WorldObject* o = world.createObject("O");
    Probe* p = o->addComponent<Probe>(&log);
    // No frame has run yet, so the first-frame hook is still owed when the object is switched off.
    o->setActive(false);
    runFrames(world, 2);
    EXPECT_EQ(p->frames, 0);
    log.clear();
    o->setActive(true);
    runFrames(world, 1);
    EXPECT_EQ(log, (Log{"O:activated", "O:first"}));
    EXPECT_EQ(p->frames, 1);
}

// Registers itself on creation and does no clearing of its own, so a null pointer after
// destruction has to come from the code it builds on.
class Singleton : public Component, public SingleInstance<Singleton> {
public:
    void onCreated() override { registerInstance(); }
};

TEST_F(Lifecycle, DestructionDeactivatesAtOnceAndRemovesAtTheEndOfTheFrame) {
    WorldObject* o = world.createObject("O");
    o->addComponent<Probe>(&log);
    o->addComponent<Singleton>();
    world.createObject("Child", o)->addComponent<Probe>(&log);
    EXPECT_NE(Singleton::instance, nullptr);
    log.clear();

    world.destroy(o);
    // The singleton logs nothing, so only the two probes show up, parent before child.
    EXPECT_EQ(log, (Log{"O:deactivated", "Child:deactivated"}));
    EXPECT_NE(world.find("/O"), nullptr) << "the object stays until the end of the frame";

    log.clear();
    runFrames(world, 1);
    EXPECT_EQ(log, (Log{"O:destroyed", "Child:destroyed"}));
    EXPECT_EQ(world.find("/O"), nullptr);
    EXPECT_EQ(Singleton::instance, nullptr) << "no stale instance survives";
}

TEST_F(Lifecycle, ScreenChangeKeepsObjectsMarkedToLiveAcrossLoads) {
    world.setScreenLoader([this](World& w, int index) {
        WorldObject* o = w.createObject("Screen" + std::to_string(index));
        o->addComponent<Probe>(&log);
        // The keeper is made with screen 1 only. A second one built with screen 2 would add its
        // own hooks to the log compared at the end.
        if (index == 1) {
            WorldObject* keeper = w.createObject("Keeper");
            keeper->addComponent<Probe>(&log);
            keeper->keepAcrossLoads();
        }
        return true;
    });
    world.loadScreenNow(1);
    runFrames(world, 1);
    log.clear();
    world.loadScreen(2);
    EXPECT_EQ(world.screen(), 1) << "a screen change waits for the end of the frame";
    runFrames(world, 1);
    EXPECT_EQ(world.screen(), 2);
    EXPECT_NE(world.find("/Keeper"), nullptr);
    EXPECT_EQ(world.find("/Screen1"), nullptr);
    // Keeper is absent from the log: living across the load brings it neither a deactivation nor a
    // second activation.
    EXPECT_EQ(log, (Log{"Screen1:deactivated", "Screen1:destroyed", "Screen2:created", "Screen2:activated"}));
}

// Keeps each focus value it is told, so a missed or repeated call shows in the length of the list.
class FocusProbe : public Component {
public:
    std::vector<bool> told;
    void onFocusChanged(bool focused) override { told.push_back(focused); }
};

TEST_F(Lifecycle, LoadingScreensAtOnceBetweenFramesKeepsTheWorldSound) {
    world.setScreenLoader([this](World& w, int index) {
        w.createObject("Screen" + std::to_string(index))->addComponent<Probe>(&log)->logFrames = true;
        return true;
    });
    world.loadScreenNow(1);
    runFrames(world, 2);
    // The components of screen 1 have been stepping, and here they go away with no frame in
    // between. The next frame must step those of screen 2 alone.
    world.loadScreenNow(2);
    log.clear();
    runFrames(world, 1);
    EXPECT_EQ(log, (Log{"Screen2:first", "Screen2:frame"}));
}

TEST_F(Lifecycle, FocusChangesReachComponentsMadeSinceTheLastFrame) {
    world.createObject("Old")->addComponent<FocusProbe>();
    runFrames(world, 1);
    // No frame runs between adding this component and the broadcast, so it must be reached before
    // it has ever stepped.
    auto* fresh = world.createObject("Fresh")->addComponent<FocusProbe>();
    world.broadcastFocus(false);
    EXPECT_EQ(fresh->told, (std::vector<bool>{false}));
    EXPECT_EQ(world.find("/Old")->getComponent<FocusProbe>()->told, (std::vector<bool>{false}));
}

// Logs a name of its own instead of the object's, because several of these sit on one object.
class Ordered : public Component {
public:
    Ordered(Log* log, std::string name) : log_(log), name_(std::move(name)) {}
    void onFirstFrame() override { log_->push_back(name_ + ":first"); }
    void onFrame() override { log_->push_back(name_ + ":frame"); }

private:
    Log* log_;
    std::string name_;
};

TEST_F(Lifecycle, ComponentsRunInAscendingOrderThenCreationOrder) {
    WorldObject* o = world.createObject("O");
    o->addComponent<Ordered>(&log, "late")->setOrder(10);
    o->addComponent<Ordered>(&log, "a");
    o->addComponent<Ordered>(&log, "b");
    o->addComponent<Ordered>(&log, "early")->setOrder(-5);
    runFrames(world, 1);
    // a and b keep the default order, which falls between -5 and 10, and follow each other as they
    // were created. All four first-frame hooks run before the first frame hook, not both hooks
    // component by component.
    EXPECT_EQ(log, (Log{"early:first", "a:first", "b:first", "late:first", "early:frame", "a:frame",
                        "b:frame", "late:frame"}));
}

// Switches its target on from inside the per-frame step. Without a target it does nothing, so
// frames can pass before the test sets one.
class Activator : public Component {
public:
    WorldObject* target = nullptr;
    void onFrame() override {
        if (target != nullptr) {
            target->setActive(true);
        }
    }
};

TEST_F(Lifecycle, AComponentActivatedDuringTheFrameStepStartsSteppingNextFrame) {
    WorldObject* a = world.createObject("A");
    Activator* act = a->addComponent<Activator>();
    WorldObject* b = world.createObject("B");
    Probe* p = b->addComponent<Probe>(&log);
    // B has its first frame here, so the later counts depend on the per-frame step alone and not
    // on a first-frame hook still owed.
    runFrames(world, 1);
    b->setActive(false);
    act->target = b;
    int before = p->frames;
    // A was made before B, so B's place in the order is still ahead when A switches it on, and B
    // is passed over all the same.
    runFrames(world, 1);
    EXPECT_EQ(p->frames, before) << "activated during the per-frame step: no step in that frame";
    runFrames(world, 1);
    EXPECT_EQ(p->frames, before + 1);
}

// Switches its target off once and then forgets it, so an object destroyed or switched on again
// later is not touched through an old pointer.
class Switcher : public Component {
public:
    WorldObject* target = nullptr;
    void onFrame() override {
        if (target != nullptr) {
            target->setActive(false);
            target = nullptr;
        }
    }
};

// Pools park most of their objects, so the walk over the stepping components skips the parked ones
// without reading them: with objects parked and taken out, destroyed and made, and one switched off by
// an earlier step in the same frame, exactly the live ones step, in step order.
TEST_F(Lifecycle, ObjectsParkedTakenOutDestroyedAndMadeStepExactlyWhileLive) {
    // The fixed seed repeats the same rolls on a given standard library, so a failing frame can be
    // reached again.
    std::mt19937 gen(3);
    std::uniform_int_distribution<int> roll(0, 99);
    Switcher* switcher = world.createObject("Switcher")->addComponent<Switcher>();
    // Puts the switcher ahead of the probes, which keep the default order, so its target already
    // loses its step in the same frame.
    switcher->setOrder(-1);
    std::vector<WorldObject*> objects;
    int made = 0;
    auto make = [&] {
        WorldObject* o = world.createObject("O" + std::to_string(made++));
        o->addComponent<Probe>(&log)->logFrames = true;
        objects.push_back(o);
    };
    // Enough objects for the live flags to span several words.
    for (int i = 0; i < 200; ++i) {
        make();
    }
    for (int frame = 0; frame < 200; ++frame) {
        for (size_t i = 0; i < objects.size(); ++i) {
            int r = roll(gen);
            if (r < 20) {
                objects[i]->setActive(!objects[i]->activeSelf());
            } else if (r < 21) {
                world.destroy(objects[i]);
                // Only a roll of 20 gets here. Stepping i back keeps the object that moves into
                // this slot from being skipped; at 0 the unsigned index wraps, and the loop's
                // increment brings it back to 0.
                objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i--));
            }
        }
        // A roll of 0 to 3 makes two objects, 4 to 7 makes one and a higher roll none.
        for (int r = roll(gen); r < 8; r += 4) {
            make();
        }
        if (!objects.empty()) {
            switcher->target = objects[static_cast<size_t>(roll(gen)) % objects.size()];
        }
        // New objects go to the end and removals keep the rest in place, so the list is in
        // creation order, which is also the step order. The target is read before the frame, in
        // which the switcher clears it.
        Log expected;
        for (WorldObject* o : objects) {
            if (o->activeSelf() && o != switcher->target) {
                expected.push_back(o->name() + ":frame");
            }
        }
        log.clear();
        runFrames(world, 1);
        // Hooks other than the frame hook land in the same log, such as the first-frame lines of
        // new objects, and are dropped before comparing.
        std::erase_if(log, [](const std::string& line) { return !line.ends_with(":frame"); });
        ASSERT_EQ(log, expected) << "frame " << frame;
    }
}

} // namespace
} // namespace updraft::test
