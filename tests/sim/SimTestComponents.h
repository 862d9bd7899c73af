/*
 * Two components for simulator tests, and the function that registers them with a Registry.
 * SimProbe turns each frame's input into lines of text, while SimBoss holds values of many types
 * that its operations change. registerSimTestClasses ties the names "SimProbe" and "SimBoss" to
 * the fields and operations, so a member can be reached by name only once it is added there.
 */
#pragma once

#include "platform/data/Registry.h"
#include "platform/world/Component.h"
#include "platform/world/Input.h"
#include "platform/world/SingleInstance.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <string>
#include <vector>

namespace updraft::sim_test {

// A component found by its object's path; it notes the pointer and back-key input of every frame as
// "FRAME:down X,Y held" and the like.
class SimProbe : public Component {
public:
    int count = 0;
    std::vector<std::string> events;

    // The checks are independent: a press and a release in one frame give two lines, down before
    // up, and back comes last.
    void onFrame() override {
        if (Input::pointerDown()) {
            note("down");
        }
        if (Input::pointerUp()) {
            note("up");
        }
        if (Input::backDown()) {
            events.push_back(std::to_string(Time::frameCount()) + ":back");
        }
    }
    void Add(int n) { count += n; }

private:
    void note(const char* what) {
        Vec3 p = Input::pointerPosition();
        // The cast cuts toward zero, so a pointer at 12.9,7.2 is noted as "12,7".
        events.push_back(std::to_string(Time::frameCount()) + ":" + what + " " + std::to_string(int(p.x)) +
                         "," + std::to_string(int(p.y)) + (Input::pointerHeld() ? " held" : ""));
    }
};

// A single-instance class with a field of every kind the runner prints.
class SimBoss : public Component, public SingleInstance<SimBoss> {
public:
    int count = 3;
    float speed = 1.5f;
    bool flag = true;
    std::string label = "hi";
    Vec3 offset{1.0f, 2.0f, 3.0f};
    WorldObject* target = nullptr;
    std::vector<int> values{4, 5};
    std::vector<SimProbe*> links;

    void onCreated() override { registerInstance(); }
    void Add(int n) { count += n; }
    void Rename(std::string name) { label = std::move(name); }
    void Scale(float f) { speed *= f; }
    void Move(Vec3 to) { offset = to; }
    void Go(int screen) { world().loadScreen(screen); }
};

inline void registerSimTestClasses(Registry& r) {
    r.add<SimProbe>("SimProbe").field("count", &SimProbe::count).op("Add", &SimProbe::Add);
    // "doubled" has no member behind it. The lambda works it out from count, so it is 6 at the
    // start and 10 after Add(2).
    r.add<SimBoss>("SimBoss")
        .field("count", &SimBoss::count)
        .field("speed", &SimBoss::speed)
        .field("flag", &SimBoss::flag)
        .field("label", &SimBoss::label)
        .field("offset", &SimBoss::offset)
        .field("target", &SimBoss::target)
        .field("values", &SimBoss::values)
        .field("links", &SimBoss::links)
        .computed("doubled", [](const SimBoss& b) { return Value::of(b.count * 2); })
        .op("Add", &SimBoss::Add)
        .op("Rename", &SimBoss::Rename)
        .op("Scale", &SimBoss::Scale)
        .op("Move", &SimBoss::Move)
        .op("Go", &SimBoss::Go);
}

} // namespace updraft::sim_test
