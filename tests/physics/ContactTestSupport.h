#pragma once

#include "platform/physics/BoxArea.h"
#include "platform/physics/CapsuleArea.h"
#include "platform/physics/CircleArea.h"
#include "platform/physics/ContactSystem.h"
#include "platform/world/Component.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace updraft::test {

using Log = std::vector<std::string>;

// Writes every contact its object hears of as "<object> begins <other>" or "<object> ends <other>".
class TouchRecorder : public Component {
public:
    explicit TouchRecorder(Log* log) : log_(log) {}
    void onBeginTouch(WorldObject& other) override {
        log_->push_back(object().name() + " begins " + other.name());
    }
    void onEndTouch(WorldObject& other) override {
        log_->push_back(object().name() + " ends " + other.name());
    }

private:
    Log* log_;
};

// A tiny world with its contact pass; objects are made in code.
class ContactWorld : public ::testing::Test {
protected:
    ContactWorld() { world.addSystem(&contacts); }
    void SetUp() override { Time::reset(); }

    // An object with a recorder and a circle of `radius` at `position`.
    WorldObject* circle(const std::string& name, Vec3 position, float radius = 0.5f,
                        WorldObject* parent = nullptr) {
        WorldObject* o = world.createObject(name, parent);
        o->setPosition(position);
        o->addComponent<TouchRecorder>(&log);
        o->addComponent<CircleArea>()->radius = radius;
        return o;
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.frame(1.0f / 60.0f, {});
        }
    }
    // What the last frames logged, and a fresh log.
    Log take() {
        Log out;
        out.swap(log);
        return out;
    }

    Log log; // outlives the world, whose objects may hear of contacts ending as they go
    ContactSystem contacts;
    World world;
};

using ContactPass = ContactWorld;

} // namespace updraft::test
