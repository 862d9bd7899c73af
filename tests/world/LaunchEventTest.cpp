/*
 * Tests LaunchEvent and FirstActiveCounter through a Listener component that joins and counts in
 * when activated, and leaves and counts out when deactivated. The event and the count are static,
 * so listeners share them across objects, worlds and tests. The fixture therefore destroys its
 * world after each test and checks that both are back to nothing.
 */
#include "world/WorldTestSupport.h"

#include "platform/world/FirstActiveCounter.h"
#include "platform/world/LaunchEvent.h"

#include <gtest/gtest.h>

#include <memory>

namespace updraft::test {
namespace {

// A listener the way hazards use the event and the counter: joined and counted in while active.
class Listener : public Component {
public:
    static inline LaunchEvent<int> event;
    static inline int activeCount = 0;

    std::vector<int> heard;
    // What countIn returned at the latest activation: 1 when no other listener was active, 2 when
    // one already was.
    int num = 0;
    bool leaveWhenHeard = false;
    // Another listener for hear to switch off, which makes it leave in the middle of a raise.
    Listener* alsoLeaves = nullptr;

    // A listener that was deactivated has already left, so leaving twice must do no harm.
    ~Listener() override { event.leave(this); }
    void onActivated() override {
        // The callback holds a bare pointer to this listener, so it must leave the event before it
        // is destroyed.
        event.join(this, [this](int n) { hear(n); });
        num = counter_.countIn();
    }
    void onDeactivated() override {
        event.leave(this);
        counter_.countOut();
    }

private:
    void hear(int n) {
        // Noted before anything is switched off, so the value that makes a listener leave is still
        // recorded.
        heard.push_back(n);
        if (leaveWhenHeard) {
            object().setActive(false);
        }
        if (alsoLeaves != nullptr) {
            alsoLeaves->object().setActive(false);
        }
    }
    FirstActiveCounter counter_{activeCount};
};

class LaunchEventTest : public ::testing::Test {
protected:
    void SetUp() override { Time::reset(); }
    // Whatever a test leaves behind goes with its world.
    void TearDown() override {
        // The world must go first, as its active listeners would still be joined and counted.
        world.reset();
        EXPECT_EQ(Listener::event.listenerCount(), 0u);
        EXPECT_EQ(Listener::activeCount, 0);
    }
    Listener* add(const char* name) { return world->createObject(name)->addComponent<Listener>(); }
    std::unique_ptr<World> world = std::make_unique<World>();
};

TEST_F(LaunchEventTest, ActiveListenersHearARaiseAndInactiveOnesDoNot) {
    Listener::event.raise(1); // none: nothing happens
    Listener* a = add("A");
    Listener* b = add("B");
    b->object().setActive(false);
    Listener::event.raise(2);
    b->object().setActive(true);
    Listener::event.raise(3);
    EXPECT_EQ(a->heard, (std::vector<int>{2, 3}));
    EXPECT_EQ(b->heard, (std::vector<int>{3}));
}

TEST_F(LaunchEventTest, LeavingDuringARaiseIsSafeAndTheOneWhoLeftHearsNoMore) {
    Listener* a = add("A");
    Listener* b = add("B");
    Listener* c = add("C");
    a->leaveWhenHeard = true;
    a->alsoLeaves = b; // b leaves before its turn
    // A hears 7 and switches off itself and then B, so B's turn is skipped and C still hears 7.
    // The raise of 8 reaches C alone.
    Listener::event.raise(7);
    Listener::event.raise(8);
    EXPECT_EQ(a->heard, (std::vector<int>{7}));
    EXPECT_TRUE(b->heard.empty());
    EXPECT_EQ(c->heard, (std::vector<int>{7, 8}));
    EXPECT_EQ(Listener::event.listenerCount(), 1u);
}

TEST_F(LaunchEventTest, OnlyTheObjectActivatedWhileNoOtherWasActiveNotesOne) {
    Listener* a = add("A");
    Listener* b = add("B");
    EXPECT_EQ(a->num, 1);
    EXPECT_EQ(b->num, 2);
    EXPECT_EQ(Listener::activeCount, 2);
    a->object().setActive(false);
    Listener* c = add("C"); // one other is still active
    EXPECT_EQ(c->num, 2);
    b->object().setActive(false);
    c->object().setActive(false);
    // With B and C off the count is back to 0, so A, which notes its number afresh on each
    // activation, gets 1 again.
    a->object().setActive(true); // alone again
    EXPECT_EQ(a->num, 1);
}

TEST_F(LaunchEventTest, AScreenChangeOrAWorldGoingAwayLeavesNoListenerAndNoCount) {
    world->setScreenLoader([](World& w, int) {
        w.createObject("A")->addComponent<Listener>();
        w.createObject("B")->addComponent<Listener>();
        return true;
    });
    world->loadScreenNow(2);
    EXPECT_EQ(Listener::event.listenerCount(), 2u);
    EXPECT_EQ(Listener::activeCount, 2);
    // Unlike loadScreenNow, this waits for the frame to run. Had the old screen's two listeners
    // not left, there would be four.
    world->loadScreen(3);
    runFrames(*world, 1);
    EXPECT_EQ(Listener::event.listenerCount(), 2u) << "the new screen's two listeners only";
    EXPECT_EQ(Listener::activeCount, 2);
    {
        // The second world adds to the same static count, 2 to 3, and its end at the closing brace
        // takes that one away again.
        World other;
        other.createObject("Gone")->addComponent<Listener>();
        EXPECT_EQ(Listener::activeCount, 3);
    }
    EXPECT_EQ(Listener::activeCount, 2);
}

} // namespace
} // namespace updraft::test
