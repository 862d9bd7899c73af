/*
 * Checks which parts of a world its replay hash covers. A case hashes a small scene, makes one
 * change and hashes again: registered fields, flags, positions and game time must alter the
 * result, while an unregistered member must not. The clock is shared by the worlds, so it is reset
 * before scenes are built and compared.
 */
#include "platform/data/ReplayHash.h"

#include "platform/data/Registry.h"
#include "platform/world/Component.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace updraft::test {
namespace {

// Registered fields of a few kinds, and a member no screen file or runner can see.
class Ledger : public Component {
public:
    int coins = 3;
    float speed = 0.5f;
    std::string label = "a";
    WorldObject* target = nullptr;
    std::vector<int> slots{1, 2};
    // SetUpTestSuite leaves this one out of the registration, which is what hides it from the
    // hash.
    int scratch = 0;
};

// Two objects under a root, one with a ledger.
struct Scene {
    Scene() {
        WorldObject* root = world.createObject("Root");
        a = world.createObject("A", root);
        b = world.createObject("B", root);
        ledger = a->addComponent<Ledger>();
    }
    World world;
    WorldObject* a = nullptr;
    WorldObject* b = nullptr;
    Ledger* ledger = nullptr;
};

class ReplayHashing : public ::testing::Test {
protected:
    // Runs once for the suite because the registry is global; doing this in SetUp would add the
    // class again for the second test.
    static void SetUpTestSuite() {
        Registry::global()
            .add<Ledger>("Ledger")
            .field("coins", &Ledger::coins)
            .field("speed", &Ledger::speed)
            .field("label", &Ledger::label)
            .field("target", &Ledger::target)
            .field("slots", &Ledger::slots);
    }
    void SetUp() override { Time::reset(); }
};

TEST_F(ReplayHashing, EveryRegisteredFieldAndFlagCounts) {
    const std::vector<std::pair<std::string, std::function<void(Scene&)>>> changes{
        {"an int field", [](Scene& s) { s.ledger->coins = 4; }},
        {"a float field", [](Scene& s) { s.ledger->speed = 0.5001f; }},
        {"a string field", [](Scene& s) { s.ledger->label = "b"; }},
        {"an object reference", [](Scene& s) { s.ledger->target = s.b; }},
        {"a list element", [](Scene& s) { s.ledger->slots[1] = 3; }},
        {"a component's enabled flag", [](Scene& s) { s.ledger->setEnabled(false); }},
        {"an object's active flag", [](Scene& s) { s.b->setActive(false); }},
        {"a position",
         [](Scene& s) {
             // A millionth of a unit must already count, so a hash that rounded positions to, say,
             // three decimals would fail here.
             s.b->setLocalPosition({0.0f, 1e-6f, 0.0f});
         }},
        {"the game time", [](Scene& s) { s.world.frame(1.0f / 60.0f, {}); }},
    };
    for (const auto& [what, change] : changes) {
        // The case that runs a frame moves the clock on, so resetting here keeps the cases
        // independent of their order in the list.
        Time::reset();
        Scene same;
        Scene changed;
        const uint64_t before = replayHash(changed.world);
        // Without this check a hash that depended on memory addresses would pass the test below,
        // since it would differ for any two worlds.
        ASSERT_EQ(replayHash(same.world), before) << "two equal worlds hash the same";
        change(changed);
        EXPECT_NE(replayHash(changed.world), before) << what;
    }
}

TEST_F(ReplayHashing, WhatNoFieldShowsDoesNotCount) {
    Scene scene;
    const uint64_t before = replayHash(scene.world);
    scene.ledger->scratch = 99;
    EXPECT_EQ(replayHash(scene.world), before);
}

} // namespace
} // namespace updraft::test
