/*
 * Drives UI buttons with made-up pointer input and checks which click bindings ran, in what order
 * and on which object. The fixture registers a recording component in its own Registry, builds
 * buttons whose bindings name that component's operation, and adds a UISystem to the World, so
 * stepping a frame carries the pointer to the buttons. Each recorded call lands in one static list
 * that the tests compare, which is why it is cleared before each test.
 */
#include "platform/media/Button.h"
#include "platform/data/Registry.h"
#include "platform/media/UIRect.h"
#include "platform/media/UISystem.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace updraft {
namespace {

// What the buttons' bindings call.
class Recorder : public Component {
public:
    // The object's name goes in front, so one list shows both who was called and the order, as in
    // "Play:first".
    void Hit(std::string what) { calls.push_back(object().name() + ":" + what); }
    // Static so that recorders on different objects share it; it outlives a test and its world.
    static inline std::vector<std::string> calls;
};

class ButtonClicks : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        Recorder::calls.clear();
        // Must come before button(), which looks up the class and "Hit" by these names and uses
        // the results without a null check.
        registry.add<Recorder>("Recorder").op("Hit", &Recorder::Hit);
        world.addSystem(&ui);
    }
    // Detaches the system while both it and the world still exist.
    void TearDown() override { world.removeSystem(&ui); }

    // A 200 x 100 button centred at (x, y) reference pixels (y down) from the top left of the screen (or
    // of its parent's rect), calling Hit with each label.
    Button* button(const std::string& name, float x, float y, std::vector<std::string> labels,
                   WorldObject* parent = nullptr) {
        WorldObject* o = world.createObject(name, parent);
        auto* rect = o->addComponent<UIRect>();
        // Both anchors at one point make the size below absolute instead of stretching with the
        // parent. Layout has y up, so {0, 1} is the top left, and the y argument is negated below.
        rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
        rect->size = {200.0f, 100.0f};
        o->setLocalPosition({x, -y});
        o->addComponent<Recorder>();
        auto* b = o->addComponent<Button>();
        const ClassInfo* cls = registry.find("Recorder");
        for (const std::string& label : labels) {
            // A binding holds the class, its operation, the target object and the arguments for
            // the call.
            b->onClick.push_back({cls, cls->operation("Hit"), o, {Value::of(label)}});
        }
        return b;
    }

    // A press sets the first and third flags and a release only the second. Each call steps its
    // own frame, so the two fall in different frames.
    void press(float x, float y) { frame({true, false, true, x, y, false}); }
    void release(float x, float y) { frame({false, true, false, x, y, false}); }
    void frame(const InputFrame& in) { world.frame(1.0f / 60.0f, in); }

    // Declared before the world so that it is destroyed after it: the buttons' bindings hold
    // ClassInfo pointers that came from here.
    Registry registry;
    UISystem ui;
    World world;
};

// The button covers x 200 to 400 and y 350 to 450, so both points lie inside; the release need not
// be where the press was.
TEST_F(ButtonClicks, PressAndReleaseOverItCallsTheBindingsInOrder) {
    Button* b = button("Play", 300, 400, {"first", "second"});
    press(310, 410);
    EXPECT_TRUE(b->pressed());
    EXPECT_TRUE(ui.pointerOverUI());
    EXPECT_TRUE(Recorder::calls.empty()) << "a click fires on release";
    release(350, 380);
    EXPECT_EQ(Recorder::calls, (std::vector<std::string>{"Play:first", "Play:second"}));
    EXPECT_FALSE(b->pressed());
}

// Both halves of a click must land on the button. Its right edge is at x = 400, so 700 is clear of
// it.
TEST_F(ButtonClicks, NothingFiresWhenThePressOrReleaseIsElsewhere) {
    button("Play", 300, 400, {"x"});
    press(300, 400);
    release(700, 400); // dragged off
    press(700, 400);
    EXPECT_FALSE(ui.pointerOverUI());
    release(300, 400); // dragged on
    EXPECT_TRUE(Recorder::calls.empty());
}

// The buttons are 400 pixels apart and 100 tall, so each press can reach only one of them.
TEST_F(ButtonClicks, OnlyALiveInteractableButtonFires) {
    Button* greyed = button("Greyed", 300, 400, {"x"});
    greyed->interactable = false;
    Button* hidden = button("Hidden", 300, 800, {"x"});
    hidden->object().setActive(false);
    Button* off = button("Off", 300, 1200, {"x"});
    off->setEnabled(false);
    for (float y : {400.0f, 800.0f, 1200.0f}) {
        press(300, y);
        release(300, y);
    }
    EXPECT_TRUE(Recorder::calls.empty());

    // Turned off while held down.
    Button* held = button("Held", 300, 1600, {"x"});
    press(300, 1600);
    // Going inactive drops the hold, and coming back before the release does not restore it.
    held->object().setActive(false);
    held->object().setActive(true);
    release(300, 1600);
    EXPECT_TRUE(Recorder::calls.empty());
}

// The parent's top left is (200, 350), which puts the child at x 220 to 420. The point (310, 400)
// is inside both, and the child wins over its parent.
TEST_F(ButtonClicks, TheTopmostButtonTakesThePressEvenWhenGreyed) {
    Button* below = button("Below", 300, 400, {"x"});
    // A child lays out in its parent's rect: this one is centred at (320, 400) too.
    Button* above = button("Above", 120, 50, {"x"}, &below->object());
    press(310, 400);
    release(310, 400);
    EXPECT_EQ(Recorder::calls, (std::vector<std::string>{"Above:x"}));

    Recorder::calls.clear();
    above->interactable = false;
    press(310, 400);
    release(310, 400);
    EXPECT_TRUE(Recorder::calls.empty()) << "a greyed button over another still takes the press";
}

TEST_F(ButtonClicks, PressAndReleaseInOneFrameClicks) {
    button("Quick", 300, 400, {"x"});
    // Both the press and release flags are set with the held flag clear, so a tap shorter than a
    // frame still counts.
    frame({true, true, false, 300, 400, false});
    EXPECT_EQ(Recorder::calls.size(), 1u);
}

TEST_F(ButtonClicks, AQueuedClickFiresInTheNextFrameIfStillLive) {
    Button* b = button("Play", 300, 400, {"x"});
    Button* gone = button("Gone", 300, 800, {"x"});
    ui.queueClick(*b);
    ui.queueClick(*gone);
    EXPECT_TRUE(Recorder::calls.empty());
    // Destroyed between queueing and the next frame, so its click is dropped while the other one
    // fires.
    world.destroy(&gone->object());
    // Empty input, so the call can come only from the queue.
    frame({});
    EXPECT_EQ(Recorder::calls, (std::vector<std::string>{"Play:x"}));
    frame({});
    EXPECT_EQ(Recorder::calls.size(), 1u) << "a queued click fires once";
}

TEST_F(ButtonClicks, ABindingThatDestroysItsButtonLetsTheOthersRun) {
    class Destroyer : public Component {
    public:
        void Kill() { world().destroy(&object()); }
    };
    registry.add<Destroyer>("Destroyer").op("Kill", &Destroyer::Kill);
    Button* b = button("Doomed", 300, 400, {});
    b->object().addComponent<Destroyer>();
    const ClassInfo* destroyer = registry.find("Destroyer");
    const ClassInfo* recorder = registry.find("Recorder");
    // The destroying binding runs first; the second must still reach the same object, so the
    // object has to outlast the click. It is looked for only after another frame.
    b->onClick = {{destroyer, destroyer->operation("Kill"), &b->object(), {}},
                  {recorder, recorder->operation("Hit"), &b->object(), {Value::of(std::string("after"))}}};
    press(300, 400);
    release(300, 400);
    EXPECT_EQ(Recorder::calls, (std::vector<std::string>{"Doomed:after"}));
    frame({});
    EXPECT_EQ(world.find("/Doomed"), nullptr);
}

} // namespace
} // namespace updraft
