/*
 * Checks how VerticalLayout stacks the active rows of a panel from the top down and fits the
 * panel's height to them. Panel builds the same rows for both tests; one calls Arrange itself, the
 * other relies on the panel being switched on.
 */
#include "platform/media/VerticalLayout.h"
#include "platform/media/UIRect.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace updraft {
namespace {

// A panel with a 100 px title and three 170 px buttons, 40 px apart, 60 px of padding.
struct Panel {
    World world;
    WorldObject* panel = world.createObject("Panel");
    VerticalLayout* layout = nullptr;
    std::array<WorldObject*, 4> rows{};

    Panel() {
        // The starting height of 1000 matches no expected height, so a panel that was not fitted
        // shows up.
        panel->addComponent<UIRect>()->size = {860, 1000};
        for (size_t i = 0; i < rows.size(); ++i) {
            rows[i] = world.createObject("Row", panel);
            rows[i]->addComponent<UIRect>()->size = {600, i == 0 ? 100.0f : 170.0f};
            // 999 is no row's expected place, while 15 must survive, since only y is arranged.
            rows[i]->setLocalPosition({15, 999});
        }
        layout = panel->addComponent<VerticalLayout>();
        layout->spacing = 40;
        layout->padding = 60;
        layout->fitHeight = true;
    }
};

TEST(VerticalLayout, StacksOnlyTheActiveRowsCentredWithoutGaps) {
    struct Case {
        std::array<bool, 4> active;
        std::vector<float> ys; // of the active rows, top down
        // With all rows: 100 + 3 * 170 + 3 * 40 + 2 * 60 = 850. The panel's centre is y 0, so its
        // top is 425; less 60 of padding and half the title, the first row is centred at 315.
        float height;
    } cases[] = {
        {{true, true, true, true}, {315, 140, -70, -280}, 850},
        {{true, false, true, true}, {210, 35, -175}, 640},
        {{true, true, false, true}, {210, 35, -175}, 640},
        {{true, false, false, true}, {105, -70}, 430},
    };
    for (const Case& c : cases) {
        Panel p;
        for (size_t i = 0; i < p.rows.size(); ++i) {
            p.rows[i]->setActive(c.active[i]);
        }
        p.layout->Arrange();
        std::vector<float> ys;
        for (WorldObject* row : p.rows) {
            if (row->activeSelf()) {
                ys.push_back(row->localPosition().y);
                EXPECT_EQ(row->localPosition().x, 15.0f) << "x is kept";
            }
        }
        EXPECT_EQ(ys, c.ys);
        EXPECT_EQ(p.panel->getComponent<UIRect>()->size.y, c.height);
    }
}

TEST(VerticalLayout, ArrangesWhenItsPanelOpens) {
    Panel p;
    p.panel->setActive(false);
    p.rows[1]->setActive(false);
    p.rows[2]->setActive(false);
    // Arrange is not called here. Rows 1 and 2 went off while the panel was closed, so opening has
    // to lay out the two that remain, as in the last case above.
    p.panel->setActive(true);
    EXPECT_EQ(p.rows[0]->localPosition().y, 105.0f);
    EXPECT_EQ(p.rows[3]->localPosition().y, -70.0f);
}

} // namespace
} // namespace updraft
