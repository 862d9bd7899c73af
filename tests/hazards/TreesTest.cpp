/*
 * Checks that trees draw a fresh random sprite for each renderer whenever their object is
 * activated. The object is switched on and off ten times, and the sprite names are gathered both
 * over all passes and within each pass.
 */
#include "game/hazards/Trees.h"
#include "platform/core/Random.h"
#include "platform/media/Sprite.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace updraft {
namespace {

TEST(TreesTest, EachActivationGivesEveryTreeItsOwnRandomLook) {
    Time::reset();
    Random::seed(3);
    World world;
    WorldObject* o = world.createObject("Trees");
    // Inactive until the sprites and renderers are in place, as activation does the drawing.
    o->setActive(false);
    auto* trees = o->addComponent<Trees>();
    trees->sprites = {SpriteRef{"trees/a"}, SpriteRef{"trees/b"}, SpriteRef{"trees/c"}};
    for (int i = 0; i < 4; ++i) {
        trees->rends.push_back(world.createObject("Tree" + std::to_string(i), o)->addComponent<Sprite>());
    }
    std::set<std::string> looks;
    bool treesDiffered = false;
    for (int pass = 0; pass < 10; ++pass) {
        o->setActive(true);
        std::set<std::string> thisPass;
        for (const Sprite* rend : trees->rends) {
            ASSERT_FALSE(rend->sprite.name().empty());
            thisPass.insert(rend->sprite.name());
            looks.insert(rend->sprite.name());
        }
        treesDiffered = treesDiffered || thisPass.size() > 1;
        o->setActive(false);
    }
    // Forty draws from three sprites, with a fixed seed that makes the result repeatable, must
    // show each sprite at least once.
    EXPECT_EQ(looks.size(), 3u);
    EXPECT_TRUE(treesDiffered) << "each tree draws its own look";
}

} // namespace
} // namespace updraft
