/*
 * Tests the animator on a small object tree: how tracks pose objects, how states follow one
 * another by end, trigger or bool, when events fire, and how bad data is reported. Animations are
 * written as JSON and loaded through the registered fields, as screen files are. The fixture's
 * build() creates the objects and leaves the initial state playing; tests then step the world in
 * frames of 1/60 s and compare the pose, the state and its time. Probe components record the
 * colours and calls the animator sends out.
 */
#include "media/MediaTestSupport.h"

#include "platform/media/Animator.h"
#include "platform/media/Tintable.h"
#include "platform/world/Time.h"

#include <gtest/gtest.h>

namespace updraft::test {
namespace {

using nlohmann::json;

// Stores the tint it is given, so a test can read what the colour and alpha tracks wrote.
class TintProbe : public Component, public Tintable {
public:
    Color tint() const override { return color; }
    void setTint(Color c) override { color = c; }
    Color color{};
};

// The target of animation events.
class EventProbe : public Component {
public:
    // Hit takes no argument and Add takes one, so both forms of an event call are covered.
    void Hit() { ++hits; }
    void Add(int n) { total += n; }
    int hits = 0;
    int total = 0;
};

class AnimatorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ensureAudioComponentsRegistered();
        // The registry is shared by the whole process, so the probe is added only if it is not
        // there yet.
        if (Registry::global().find("EventProbe") == nullptr) {
            Registry::global()
                .add<EventProbe>("EventProbe")
                .op("Hit", &EventProbe::Hit)
                .op("Add", &EventProbe::Add);
        }
    }
    // Game time is global, so each test starts it afresh.
    void SetUp() override { Time::reset(); }

    // Door (the animator) with children Panel and Label (tintable), and a separate Target for events;
    // built in a batch like a screen, so the fields are set before any hook runs.
    Animator* build(const json& fields) { return build(fields, world); }
    // Points the fixture's members at the newest objects, so a second call replaces what they
    // referred to. With `into` other than the fixture's world, they are valid only as long as that
    // world lives.
    Animator* build(const json& fields, World& into) {
        into.beginBatch();
        door = into.createObject("Door");
        panel = into.createObject("Panel", door);
        panelTint = panel->addComponent<TintProbe>();
        label = into.createObject("Label", door);
        labelTint = label->addComponent<TintProbe>();
        target = into.createObject("Target");
        probe = target->addComponent<EventProbe>();
        Animator* a = door->addComponent<Animator>();
        TestFieldContext ctx(&into, door);
        loadFields(*a, fields, ctx);
        // References such as a track's target or an event's call are resolved after loading, when
        // all the objects they name exist.
        ctx.resolveAll();
        EXPECT_EQ(ctx.errors, std::vector<std::string>{});
        // Ending the batch activates the door, so the initial state is already playing, with its
        // first pose applied, when build() returns.
        into.endBatch();
        return a;
    }

    World world;
    WorldObject* door = nullptr;
    WorldObject* panel = nullptr;
    WorldObject* label = nullptr;
    WorldObject* target = nullptr;
    TintProbe* panelTint = nullptr;
    TintProbe* labelTint = nullptr;
    EventProbe* probe = nullptr;
};

// A key is a pair of time and value. Open runs on into Idle, while Close and Boom name no next
// state and hold their end. FadeIn leads only out of Idle, but Explosion leads to Boom from any
// state. The scale keys stop at 0.5 s and the active keys at 0.4 s, both before Open ends, so that
// holding the last key can be seen.
const json kOpenClose = json::parse(R"({
  "initialState": "Open",
  "parameters": {"bools": ["Explosion"], "triggers": ["FadeIn", "Collect"]},
  "states": [
    {"name": "Idle", "length": 1.0, "loop": true},
    {"name": "Open", "length": 1.0, "next": "Idle",
     "tracks": [
       {"property": "position", "keys": [[0, [0, 0]], [1, [2, 4]]]},
       {"property": "scale", "keys": [[0, [1, 1]], [0.5, [3, 2]]]},
       {"property": "rotation", "keys": [[0, 0], [1, 90]]},
       {"target": "Panel", "property": "alpha", "keys": [[0, 0], [1, 1]]},
       {"target": "Panel", "property": "active", "keys": [[0, true], [0.4, false]]},
       {"target": "Label", "property": "color", "keys": [[0, "#ff0000"], [1, [0, 0, 1, 0]]]}]},
    {"name": "Close", "length": 0.5},
    {"name": "Boom", "length": 0.2}],
  "transitions": [
    {"from": "Idle", "to": "Close", "trigger": "FadeIn"},
    {"from": "*", "to": "Boom", "bool": "Explosion", "value": true}]
})");

// The pose expected after that many frames of 1/60 s.
struct PoseCase {
    int frames;
    Vec3 position;
    Vec3 scale;
    float rotation;
    float alpha;
    bool panelActive;
    Color labelColor;
};

TEST_F(AnimatorTest, TracksInterpolateTheirKeysAndHoldTheEnds) {
    // Fifteen frames are 0.25 s: a quarter of the way for position, rotation, alpha and colour,
    // but halfway for scale, whose last key is at 0.5 s. At 36 frames, or 0.6 s, scale holds (3,
    // 2) and the panel has been off since 0.4 s. Frame 59 is the last before Open ends.
    const PoseCase cases[] = {
        {0, {0, 0}, {1, 1, 1}, 0.0f, 0.0f, true, {1, 0, 0, 1}},
        {15, {0.5f, 1}, {2, 1.5f, 1}, 22.5f, 0.25f, true, {0.75f, 0, 0.25f, 0.75f}},
        {36, {1.2f, 2.4f}, {3, 2, 1}, 54.0f, 0.6f, false, {0.4f, 0, 0.6f, 0.4f}},
        {59,
         {59 / 30.0f, 59 / 15.0f},
         {3, 2, 1},
         88.5f,
         59 / 60.0f,
         false,
         {1 / 60.0f, 0, 59 / 60.0f, 1 / 60.0f}},
    };
    for (const PoseCase& c : cases) {
        Time::reset();
        // A new world for each case starts the animation from zero, so frame counts are not added
        // to those of the case before.
        World fresh;
        Animator* a = build(kOpenClose, fresh);
        stepFrames(fresh, c.frames);
        ASSERT_EQ(a->currentState(), "Open") << c.frames;
        EXPECT_NEAR(door->localPosition().x, c.position.x, 1e-4f) << c.frames;
        EXPECT_NEAR(door->localPosition().y, c.position.y, 1e-4f) << c.frames;
        EXPECT_NEAR(door->localScale().x, c.scale.x, 1e-4f) << c.frames;
        EXPECT_NEAR(door->localScale().y, c.scale.y, 1e-4f) << c.frames;
        EXPECT_EQ(door->localScale().z, 1.0f) << "a 2D scale key keeps depth at 1";
        EXPECT_NEAR(door->localRotation(), c.rotation, 1e-3f) << c.frames;
        EXPECT_NEAR(panelTint->color.a, c.alpha, 1e-4f) << c.frames;
        EXPECT_EQ(panel->activeSelf(), c.panelActive) << c.frames;
        EXPECT_NEAR(labelTint->color.r, c.labelColor.r, 1e-4f) << c.frames;
        EXPECT_NEAR(labelTint->color.b, c.labelColor.b, 1e-4f) << c.frames;
        EXPECT_NEAR(labelTint->color.a, c.labelColor.a, 1e-4f) << c.frames;
    }
}

TEST_F(AnimatorTest, ANonLoopingStateGoesToNextAtItsEndOrHoldsItsLastFrame) {
    Animator* a = build(kOpenClose);
    // Sixty-six frames are 1.1 s, which is 0.1 s past the end of Open.
    stepFrames(world, 66);
    EXPECT_EQ(a->currentState(), "Idle");
    EXPECT_NEAR(a->stateTime(), 0.1f, 1e-3f) << "the time past the end carries into the next state";

    a->Play("Close");
    // A full second is twice the length of Close. With no next state, its time stops at 0.5 s.
    stepFrames(world, 60);
    EXPECT_EQ(a->currentState(), "Close");
    EXPECT_FLOAT_EQ(a->stateTime(), 0.5f);
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheFirstTransitionItFires) {
    Animator* a = build(kOpenClose);
    a->SetTrigger("FadeIn");
    stepFrames(world, 1);
    EXPECT_EQ(a->currentState(), "Open") << "no transition leaves Open on FadeIn";
    EXPECT_TRUE(a->triggerSet("FadeIn")) << "so the trigger waits";

    a->Play("Idle");
    stepFrames(world, 1);
    EXPECT_EQ(a->currentState(), "Close");
    // A transition starts its state at zero, whereas moving on through `next` carries over the
    // time left.
    EXPECT_EQ(a->stateTime(), 0.0f);
    EXPECT_FALSE(a->triggerSet("FadeIn"));
    stepFrames(world, 1);
    EXPECT_EQ(a->currentState(), "Close");
}

TEST_F(AnimatorTest, ATriggerSetWhileInactiveIsRemembered) {
    Animator* a = build(kOpenClose);
    // Changed after building so that the next activation starts in Idle, the state that FadeIn
    // leads out of.
    a->initialState = "Idle";
    door->setActive(false);
    a->SetTrigger("FadeIn");
    door->setActive(true);
    EXPECT_EQ(a->currentState(), "Idle");
    stepFrames(world, 1);
    EXPECT_EQ(a->currentState(), "Close");
}

// The transition is from "*", which takes in Boom itself. Were it to fire there too, Boom would
// start over on every frame and its time would stay at zero.
TEST_F(AnimatorTest, ABoolTransitionFiresWhenTheBoolTakesItsValueButDoesNotRestartItsState) {
    Animator* a = build(kOpenClose);
    stepFrames(world, 3);
    a->SetBool("Explosion", true);
    EXPECT_TRUE(a->getBool("Explosion"));
    stepFrames(world, 1);
    EXPECT_EQ(a->currentState(), "Boom");
    // The frame before entered Boom at time 0, so six more give 0.1 s, still within its 0.2 s.
    stepFrames(world, 6);
    EXPECT_EQ(a->currentState(), "Boom");
    EXPECT_NEAR(a->stateTime(), 0.1f, 1e-4f) << "Boom is not restarted while the bool holds";

    a->Play("Idle");
    stepFrames(world, 1);
    EXPECT_EQ(a->currentState(), "Boom") << "from any other state it fires again while the bool holds";

    a->SetBool("Explosion", false);
    a->Play("Idle");
    stepFrames(world, 5);
    EXPECT_EQ(a->currentState(), "Idle");
}

TEST_F(AnimatorTest, EventsCallTheirBindingOncePerPlayAndAgainEachLoop) {
    Animator* a = build(json::parse(R"({
      "states": [
        {"name": "Pulse", "length": 0.5, "loop": true,
         "events": [{"time": 0.25, "call": "/Target:EventProbe.Hit"},
                    {"time": 0, "call": "/Target:EventProbe.Add", "args": [3]}]},
        {"name": "Once", "length": 0.5,
         "events": [{"time": 0.5, "call": "/Target:EventProbe.Hit"}]}]
    })"));
    stepFrames(world, 1);
    EXPECT_EQ(probe->total, 3) << "an event at time 0 fires as the state starts to run";
    EXPECT_EQ(probe->hits, 0);
    // That makes 56 frames, about 0.93 s of a 0.5 s loop. Hit is passed at 0.25 and 0.75 s, and
    // Add at 0 and 0.5 s, so the calls are two Hits and twice 3.
    stepFrames(world, 55);
    EXPECT_EQ(probe->hits, 2);
    EXPECT_EQ(probe->total, 6);

    a->Play("Once");
    // Two seconds in a state of half a second: the time stays at the end, where the event sits,
    // yet it must not fire again.
    stepFrames(world, 120);
    EXPECT_EQ(probe->hits, 3) << "an event at the end of a held state fires once";
    a->Play("Once");
    // Playing the state again arms its event again. Thirty-one frames are just over the 0.5 s at
    // which it is due.
    stepFrames(world, 31);
    EXPECT_EQ(probe->hits, 4);
}

TEST_F(AnimatorTest, ATimeScaleOfZeroFreezesItTransitionsIncluded) {
    Animator* a = build(kOpenClose);
    stepFrames(world, 15);
    Vec3 held = door->localPosition();
    Time::setTimeScale(0.0f);
    // The bool is stored during the freeze and acted on in the first frame after time runs again.
    a->SetBool("Explosion", true);
    stepFrames(world, 30);
    EXPECT_EQ(a->currentState(), "Open");
    EXPECT_EQ(door->localPosition(), held);
    Time::setTimeScale(1.0f);
    stepFrames(world, 1);
    EXPECT_EQ(a->currentState(), "Boom");
}

TEST_F(AnimatorTest, TheInitialStatePlaysFromTimeZeroOnEveryActivation) {
    Animator* a = build(kOpenClose);
    EXPECT_EQ(a->currentState(), "Open");
    EXPECT_EQ(panelTint->color.a, 0.0f) << "the pose at time 0 is applied on activation";
    // Seventy frames lead past Open into Idle, so returning to Open below shows that activation
    // restarts the animation and does not resume it.
    stepFrames(world, 70);
    EXPECT_EQ(a->currentState(), "Idle");
    door->setActive(false);
    door->setActive(true);
    EXPECT_EQ(a->currentState(), "Open");
    EXPECT_EQ(a->stateTime(), 0.0f);
    EXPECT_EQ(door->localPosition(), Vec3{});
}

// One field of the animator, a value for it and the error expected. The path in the error starts
// inside that value, so "/0" is its first element.
struct BadField {
    const char* field;
    const char* json;
    const char* error;
};

TEST_F(AnimatorTest, ScreenFilesGetAClearErrorForABadAnimation) {
    const BadField cases[] = {
        {"states", R"([{"name": "A", "tracks": [{"property": "colour", "keys": [[0, 1]]}]}])",
         "/0/tracks/0/property: unknown property 'colour' (expected position, scale, rotation, color, alpha "
         "or "
         "active)"},
        {"states", R"([{"name": "A", "tracks": [{"property": "alpha", "keys": [[0.5, 1], [0.2, 0]]}]}])",
         "/0/tracks/0/keys/1: keys must be in time order"},
        {"states", R"([{"name": "A", "tracks": [{"property": "color", "keys": [[0, "red"]]}]}])",
         "/0/tracks/0/keys/0: expected a colour \"#rrggbb\" or \"#rrggbbaa\""},
        {"states", R"([{"name": "A", "tracks": [{"property": "position", "keys": [[0, 1]]}]}])",
         "/0/tracks/0/keys/0: expected a vector [x, y] or [x, y, z]"},
        {"states", R"([{"name": "A", "loop": true}])", "/0: a looping state needs a length above 0"},
        {"states",
         R"([{"name": "A", "length": 0.5, "events": [{"time": 1, "call": "/Target:EventProbe.Hit"}]}])",
         "/0/length: a key or event at 1 s is past the state's length of 0.5 s"},
        {"states", R"([{"name": "A"}, {"name": "A"}])", "/1/name: a second state named 'A'"},
        {"states", R"([{"length": 1}])", "/0: missing \"name\""},
        {"states", R"([{"name": "A", "speed": 2}])",
         "/0: unknown key 'speed' (expected name, length, loop, next, tracks, events)"},
        {"states", R"([{"name": "A", "events": [{"time": 0, "call": "/Target:EventProbe.Jump"}]}])",
         "/0/events/0: unknown operation 'Jump' of EventProbe"},
        {"states",
         R"([{"name": "A", "events": [{"time": 0, "call": "/Target:EventProbe.Add", "args": ["x"]}]}])",
         "/0/events/0: argument 1 of EventProbe.Add must be int"},
        {"transitions", R"([{"from": "A", "to": "B", "trigger": "T", "bool": "X"}])",
         "/0: a transition takes a \"trigger\" or a \"bool\", not both"},
        {"transitions", R"([{"from": "A", "to": "B"}])",
         "/0: a transition needs a \"trigger\" or a \"bool\""},
        {"transitions", R"([{"from": "A", "to": "B", "bool": "X", "value": 1}])",
         "/0/value: expected true or false"},
        {"parameters", R"({"bools": ["X"], "triggers": ["X"]})", "the parameter 'X' is declared twice"},
        {"parameters", R"({"floats": ["X"]})", "unknown key 'floats' (expected bools, triggers)"},
    };
    for (const BadField& c : cases) {
        World w;
        WorldObject* o = w.createObject("Door");
        // The event cases need this target: with the object found, what fails is the operation or
        // its argument.
        w.createObject("Target")->addComponent<EventProbe>();
        Animator* a = o->addComponent<Animator>();
        TestFieldContext ctx(&w, o);
        // Loads a single field on its own, so no other field can add errors to the list.
        loadFields(*a, {{c.field, json::parse(c.json)}}, ctx);
        // Comparing the whole list also shows that one mistake gives exactly one error.
        EXPECT_EQ(ctx.errors, std::vector<std::string>{c.error}) << c.json;
    }
}

// These names load without error, as build() itself checks, since each value is well formed.
// problems() then compares them with the states, parameters and child objects the animator really
// has. A transition from "*" is accepted although no state has that name.
TEST_F(AnimatorTest, ReportsReferencesThatDoNotHold) {
    Animator* a = build(json::parse(R"({
      "initialState": "Opne",
      "parameters": {"triggers": ["FadeIn"]},
      "states": [{"name": "Idle", "length": 1, "next": "Gone",
                  "tracks": [{"target": "Nobody", "property": "alpha", "keys": [[0, 1]]}]}],
      "transitions": [{"from": "Idle", "to": "Close", "trigger": "FadeOut"},
                      {"from": "*", "to": "Idle", "bool": "Armed"}]
    })"));
    EXPECT_EQ(a->problems(), (std::vector<std::string>{
                                 "the initial state 'Opne' is not one of its states",
                                 "state 'Idle': the next state 'Gone' is not one of its states",
                                 "state 'Idle': no object 'Nobody' below it for a track",
                                 "transition 0: 'Close' is not one of its states",
                                 "transition 0: the trigger 'FadeOut' is not declared in its parameters",
                                 "transition 1: the bool 'Armed' is not declared in its parameters",
                             }));
    // The fixture that the other tests use must itself report nothing.
    EXPECT_TRUE(build(kOpenClose)->problems().empty());
}

} // namespace
} // namespace updraft::test
