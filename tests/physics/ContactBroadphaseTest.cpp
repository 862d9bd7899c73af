#include "physics/ContactTestSupport.h"

#include <map>
#include <random>
#include <set>

namespace updraft::test {
namespace {

using Known = std::map<const WorldObject*, std::set<const WorldObject*>>;

// Keeps what its object has been told: a begin must be new, an end must match a begin.
class ContactBook : public Component {
public:
    explicit ContactBook(Known* known) : known_(known) {}
    void onBeginTouch(WorldObject& other) override {
        EXPECT_TRUE((*known_)[&object()].insert(&other).second) << object().name() << " began twice";
    }
    void onEndTouch(WorldObject& other) override {
        EXPECT_EQ((*known_)[&object()].erase(&other), 1u) << object().name() << " ended without a begin";
    }

private:
    Known* known_;
};

struct Ball {
    WorldObject* object;
    CircleArea* area;
};

// Every twentieth ball now and then grows to the size of the play area and back, so that the pairs of
// wide areas, kept out of the tree, are checked too, with the wide area older and newer than the other.
TEST_F(ContactPass, ManyMovingAreasAgreeWithAllPairsTestedDirectly) {
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> place(-4.0f, 4.0f);
    std::uniform_real_distribution<float> nudge(-0.2f, 0.2f);
    std::uniform_real_distribution<float> size(0.2f, 0.5f);
    std::uniform_int_distribution<int> chance(0, 99);
    Known known;
    std::vector<Ball> balls;
    for (int i = 0; i < 80; ++i) {
        WorldObject* o = world.createObject("Ball" + std::to_string(i));
        o->setPosition({place(gen), place(gen)});
        o->addComponent<ContactBook>(&known);
        auto* area = o->addComponent<CircleArea>();
        area->radius = size(gen);
        balls.push_back({o, area});
    }
    for (int frame = 0; frame < 120; ++frame) {
        for (size_t i = 0; i < balls.size(); ++i) {
            Ball& b = balls[i];
            int roll = chance(gen);
            if (i % 20 == 0 && roll < 10) {
                b.area->radius = b.area->radius > 1.0f ? size(gen) : 3.5f;
            } else if (roll < 3) {
                b.object->setPosition({place(gen), place(gen)}); // taken from far away
            } else if (roll < 5) {
                b.area->setEnabled(!b.area->enabled());
                // The side that goes away is told nothing: it forgets its contacts itself.
                if (!b.area->enabled()) {
                    known[b.object].clear();
                }
            } else {
                b.object->translate({nudge(gen), nudge(gen)});
            }
        }
        step();
        for (const Ball& x : balls) {
            for (const Ball& y : balls) {
                if (&x == &y) {
                    continue;
                }
                float gap =
                    distance(x.object->position(), y.object->position()) - x.area->radius - y.area->radius;
                bool live = x.area->enabled() && y.area->enabled();
                bool told = known[x.object].count(y.object) > 0;
                if (!live || gap > 1e-3f) {
                    ASSERT_FALSE(told) << "frame " << frame << ": " << x.object->name() << " still touches "
                                       << y.object->name();
                } else if (gap < -1e-3f) {
                    ASSERT_TRUE(told)
                        << "frame " << frame << ": " << x.object->name() << " missed " << y.object->name();
                }
            }
        }
    }
}

} // namespace
} // namespace updraft::test
