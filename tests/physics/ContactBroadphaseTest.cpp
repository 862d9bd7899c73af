#include "physics/ContactTestSupport.h"

#include "platform/physics/AreaShape.h"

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

// Boxes (some turned), capsules and circles on a coarse grid, so that many share a left edge and many
// only just touch, with most standing still in any frame. Each frame the pairs told must be exactly those
// the exact test finds among all pairs of live areas.
TEST_F(ContactPass, MixedShapesOnAGridAgreeWithTheExactTestOfAllPairs) {
    std::mt19937 gen(11);
    std::uniform_int_distribution<int> cell(-12, 12);
    std::uniform_int_distribution<int> extent(1, 6);
    std::uniform_int_distribution<int> chance(0, 99);
    const auto grid = [](int n) { return static_cast<float>(n) * 0.25f; };
    Known known;
    std::vector<std::pair<WorldObject*, TriggerArea*>> areas;
    for (int i = 0; i < 60; ++i) {
        WorldObject* o = world.createObject("Area" + std::to_string(i));
        o->setPosition({grid(cell(gen)), grid(cell(gen))});
        o->addComponent<ContactBook>(&known);
        TriggerArea* area = nullptr;
        if (i % 3 == 0) {
            auto* box = o->addComponent<BoxArea>();
            box->size = {grid(extent(gen)), grid(extent(gen))};
            if (i % 9 == 0) {
                o->setLocalRotation(45.0f);
            }
            area = box;
        } else if (i % 3 == 1) {
            auto* capsule = o->addComponent<CapsuleArea>();
            capsule->size = {grid(extent(gen)), grid(extent(gen))};
            capsule->horizontal = i % 2 == 0;
            area = capsule;
        } else {
            auto* c = o->addComponent<CircleArea>();
            c->radius = grid(extent(gen)) * 0.5f;
            area = c;
        }
        areas.emplace_back(o, area);
    }
    AreaShape x;
    AreaShape y;
    for (int frame = 0; frame < 80; ++frame) {
        for (auto& [o, area] : areas) {
            int roll = chance(gen);
            if (roll < 10) {
                o->setPosition({grid(cell(gen)), grid(cell(gen))});
            } else if (roll < 14) {
                area->setEnabled(!area->enabled());
                if (!area->enabled()) {
                    known[o].clear();
                }
            }
        }
        step();
        for (const auto& [a, areaA] : areas) {
            for (const auto& [b, areaB] : areas) {
                bool expected = false;
                if (a != b && areaA->enabled() && areaB->enabled()) {
                    areaA->worldShape(x);
                    areaB->worldShape(y);
                    expected = !AreaShape::apart(x.bounds(), y.bounds()) &&
                               (x.holds(y.bounds()) || y.holds(x.bounds()) || x.overlaps(y));
                }
                ASSERT_EQ(known[a].count(b) > 0, expected)
                    << "frame " << frame << ": " << a->name() << " and " << b->name();
            }
        }
    }
}

} // namespace
} // namespace updraft::test
