#include "physics/ContactTestSupport.h"

namespace updraft::test {
namespace {

TEST_F(ContactPass, PassingThroughGivesOneBeginAndOneEndOnEachSide) {
    WorldObject* a = circle("A", {-3.0f, 0.0f});
    circle("B", {0.0f, 0.0f});
    auto moveTo = [&](float from, float to) {
        for (float x = from; x <= to + 1e-4f; x += 0.25f) {
            a->setPosition({x, 0.0f});
            step();
        }
    };
    moveTo(-3.0f, -1.25f);
    EXPECT_TRUE(take().empty());
    moveTo(-0.75f, -0.75f);
    EXPECT_EQ(take(), (Log{"A begins B", "B begins A"}));
    moveTo(-0.5f, 0.75f);
    EXPECT_TRUE(take().empty());
    moveTo(1.0f, 1.25f);
    EXPECT_EQ(take(), (Log{"A ends B", "B ends A"}));
    moveTo(1.5f, 3.0f);
    EXPECT_TRUE(take().empty());
}

enum class Leaving { Deactivated, AreaDisabled, Destroyed };

struct GoneCase {
    const char* what;
    Leaving how;
    bool olderSide;
};

TEST_F(ContactPass, OnlyTheSideThatStaysHearsThePairEnd) {
    const GoneCase cases[] = {
        {"older side deactivated", Leaving::Deactivated, true},
        {"younger side deactivated", Leaving::Deactivated, false},
        {"older side's area disabled", Leaving::AreaDisabled, true},
        {"younger side's area disabled", Leaving::AreaDisabled, false},
        {"older side destroyed", Leaving::Destroyed, true},
        {"younger side destroyed", Leaving::Destroyed, false},
    };
    for (const GoneCase& c : cases) {
        SCOPED_TRACE(c.what);
        WorldObject* a = circle("A", {0.0f, 0.0f});
        WorldObject* b = circle("B", {0.5f, 0.0f});
        step();
        take();
        WorldObject* gone = c.olderSide ? a : b;
        WorldObject* stays = c.olderSide ? b : a;
        const std::string expected = stays->name() + " ends " + gone->name();
        switch (c.how) {
        case Leaving::Deactivated:
            gone->setActive(false);
            break;
        case Leaving::AreaDisabled:
            gone->getComponent<CircleArea>()->setEnabled(false);
            break;
        case Leaving::Destroyed:
            world.destroy(gone);
            break;
        }
        step();
        EXPECT_EQ(take(), (Log{expected}));
        step(2);
        EXPECT_TRUE(take().empty());
        EXPECT_EQ(contacts.touchingPairs(), 0u);
        world.destroy(stays);
        if (c.how != Leaving::Destroyed) {
            world.destroy(gone);
        }
        step();
    }
}

TEST_F(ContactPass, AnAreaEnabledAgainWhileOverlappingBeginsAgainOnTheNextPass) {
    WorldObject* a = circle("A", {0.0f, 0.0f});
    circle("B", {0.5f, 0.0f});
    step();
    take();
    CircleArea* area = a->getComponent<CircleArea>();
    area->setEnabled(false);
    step();
    EXPECT_EQ(take(), (Log{"B ends A"}));
    area->setEnabled(true);
    EXPECT_TRUE(take().empty()) << "nothing happens before the pass";
    step();
    EXPECT_EQ(take(), (Log{"A begins B", "B begins A"}));
}

TEST_F(ContactPass, ADeactivationEndsThePairsEvenWhenTheObjectIsBackBeforeThePass) {
    // A pooled object handed back and taken out again in one frame starts its contacts afresh.
    WorldObject* a = circle("A", {0.0f, 0.0f});
    circle("B", {0.5f, 0.0f});
    step();
    take();
    a->setActive(false);
    a->setActive(true);
    step();
    EXPECT_EQ(take(), (Log{"B ends A", "A begins B", "B begins A"}));
}

TEST_F(ContactPass, ParkedObjectsTouchNothingUntilTakenOut) {
    // Inactive copies waiting together at a far parking spot, and two active objects far apart.
    for (int i = 0; i < 6; ++i) {
        circle("Parked" + std::to_string(i), {9999.0f, 9999.0f})->setActive(false);
    }
    circle("East", {1000.0f, 0.0f});
    circle("West", {-1000.0f, 0.0f});
    circle("B", {0.0f, 0.0f});
    step(3);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(contacts.touchingPairs(), 0u);

    // Taken out and placed in one frame: it touches what is at its new place, and nothing at the old.
    WorldObject* taken = world.find("/Parked0");
    taken->setActive(true);
    taken->setPosition({0.2f, 0.0f});
    step();
    EXPECT_EQ(take(), (Log{"Parked0 begins B", "B begins Parked0"}));

    taken->setActive(false);
    taken->setPosition({9999.0f, 9999.0f});
    step();
    EXPECT_EQ(take(), (Log{"B ends Parked0"}));
}

// On beginning to touch `trigger`, deactivates `target`.
class Deactivator : public Component {
public:
    Deactivator(WorldObject* trigger, WorldObject* target) : trigger_(trigger), target_(target) {}
    void onBeginTouch(WorldObject& other) override {
        if (&other == trigger_) {
            target_->setActive(false);
        }
    }

private:
    WorldObject* trigger_;
    WorldObject* target_;
};

struct DispatchCase {
    const char* what;
    char target; // the object A deactivates when it begins touching B
    Log firstPass;
    Log nextPass;
};

TEST_F(ContactPass, EventsForAnObjectDeactivatedDuringTheDispatchAreDropped) {
    const DispatchCase cases[] = {
        // B no longer hears of A; A, who heard the begin, hears the end on the next pass.
        {"the other side", 'B', {"A begins B", "A begins C", "C begins A"}, {"A ends B"}},
        // B still hears of the pair that made A go, and of its end; A's later pairs are dropped, so C
        // never hears of A.
        {"itself", 'A', {"A begins B", "B begins A", "B begins C", "C begins B"}, {"B ends A"}},
        {"a third object", 'C', {"A begins B", "B begins A"}, {}},
    };
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE(c.what);
        WorldObject* a = circle("A", {0.0f, 0.0f});
        WorldObject* b = circle("B", {0.3f, 0.0f});
        WorldObject* third = circle("C", {0.15f, 0.3f});
        WorldObject* target = c.target == 'A' ? a : c.target == 'B' ? b : third;
        a->addComponent<Deactivator>(b, target);
        step();
        EXPECT_EQ(take(), c.firstPass);
        step();
        EXPECT_EQ(take(), c.nextPass);
        for (WorldObject* o : {a, b, third}) {
            world.destroy(o);
        }
        step();
        take();
    }
}

// On beginning to touch anything, switches its own area off (a balloon hiding its hit area as it
// explodes).
class AreaSwitcher : public Component {
public:
    void onBeginTouch(WorldObject& /*other*/) override {
        object().getComponent<CircleArea>()->setEnabled(false);
    }
};

TEST_F(ContactPass, AnAreaSwitchedOffDuringTheDispatchStillLetsTheOtherSideHearTheBegin) {
    WorldObject* a = circle("A", {0.0f, 0.0f});
    circle("B", {0.3f, 0.0f});
    a->addComponent<AreaSwitcher>();
    step();
    EXPECT_EQ(take(), (Log{"A begins B", "B begins A"}));
    step();
    EXPECT_EQ(take(), (Log{"B ends A"}))
        << "the side that stays hears the end; the one that went hears nothing";
}

TEST_F(ContactPass, AreasOfOneObjectOrItsDescendantsNeverTouchButEachTouchesOthers) {
    WorldObject* p = circle("P", {0.0f, 0.0f});
    p->addComponent<BoxArea>();
    WorldObject* c = circle("C", {0.2f, 0.0f}, 0.5f, p);
    circle("G", {0.1f, 0.1f}, 0.5f, c);
    step();
    EXPECT_TRUE(take().empty());

    // Pairs are per pair of areas, in the order the areas were made: P's circle, P's box, C, G.
    circle("D", {0.3f, 0.0f});
    step();
    EXPECT_EQ(take(), (Log{"P begins D", "D begins P", "P begins D", "D begins P", "C begins D", "D begins C",
                           "G begins D", "D begins G"}));
}

TEST_F(ContactPass, AChildAreaMovesAndTurnsWithItsParent) {
    WorldObject* parent = world.createObject("Parent");
    circle("Child", {2.0f, 0.0f}, 0.25f, parent);
    circle("Target", {5.0f, 0.0f}, 0.25f);
    step();
    EXPECT_TRUE(take().empty());

    parent->setPosition({3.0f, 0.0f});
    step();
    EXPECT_EQ(take(), (Log{"Child begins Target", "Target begins Child"}));

    // Turned half round, the child stands at (1, 0).
    parent->setRotation(180.0f);
    step();
    EXPECT_EQ(take(), (Log{"Child ends Target", "Target ends Child"}));

    parent->setPosition({7.0f, 0.0f});
    step();
    EXPECT_EQ(take(), (Log{"Child begins Target", "Target begins Child"}));
}

TEST_F(ContactPass, AKeptObjectHearsTheEndWhenTheScreenTakesTheOtherAway) {
    world.setScreenLoader([](World&, int) { return true; });
    WorldObject* kept = circle("Kept", {0.0f, 0.0f});
    kept->keepAcrossLoads();
    circle("Level", {0.5f, 0.0f});
    step();
    take();
    world.loadScreen(1);
    step();
    EXPECT_EQ(take(), (Log{"Kept ends Level"}));
    step();
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(contacts.touchingPairs(), 0u);
}

TEST_F(ContactPass, AnObjectRemovedBeforeAnotherPassEndsItsPairsAsItGoes) {
    circle("A", {0.0f, 0.0f});
    WorldObject* b = circle("B", {0.5f, 0.0f});
    step();
    take();
    world.destroy(b);
    world.flushDestroyed();
    EXPECT_EQ(take(), (Log{"A ends B"}));
    step();
    EXPECT_TRUE(take().empty());
}

TEST(ContactSystemLifetime, AreasAndTheirSystemMayGoInEitherOrder) {
    Log log;
    World world;
    {
        ContactSystem system;
        EXPECT_EQ(ContactSystem::current(), &system);
        world.addSystem(&system);
        for (const char* name : {"A", "B"}) {
            WorldObject* o = world.createObject(name);
            o->addComponent<TouchRecorder>(&log);
            o->addComponent<CircleArea>();
        }
        world.frame(1.0f / 60.0f, {});
        EXPECT_EQ(log.size(), 2u);
        world.removeSystem(&system);
    }
    EXPECT_EQ(ContactSystem::current(), nullptr);
    world.destroy(world.find("/A"));
    world.frame(1.0f / 60.0f, {});

    // An area made while there is no system joins the next one when it is activated.
    ContactSystem later;
    world.addSystem(&later);
    WorldObject* b = world.find("/B");
    b->setActive(false);
    b->setActive(true);
    WorldObject* c = world.createObject("C");
    c->addComponent<TouchRecorder>(&log);
    c->addComponent<CircleArea>();
    log.clear();
    world.frame(1.0f / 60.0f, {});
    EXPECT_EQ(log, (Log{"B begins C", "C begins B"}));
}

} // namespace
} // namespace updraft::test
