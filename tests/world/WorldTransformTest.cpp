#include "world/WorldTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace updraft::test {
namespace {

// A write that leaves a transform part as it is keeps the cached world transforms, so every other write
// must still reach the children: in between and after same-value writes, and when it differs from the
// old value only in the sign of a zero.
TEST(WorldTransform, ChildrenSeeEveryChangeAroundWritesOfTheSameValue) {
    World world;
    WorldObject* parent = world.createObject("Parent");
    WorldObject* child = world.createObject("Child");
    child->setParent(parent);
    child->setLocalPosition({1.0f, 0.0f, 0.0f});
    EXPECT_EQ(child->position(), (Vec3{1.0f, 0.0f, 0.0f}));

    parent->setLocalPosition({});
    parent->setLocalRotation(0.0f);
    parent->setLocalScale({1.0f, 1.0f, 1.0f});
    EXPECT_EQ(child->position(), (Vec3{1.0f, 0.0f, 0.0f}));

    parent->setLocalRotation(90.0f);
    EXPECT_NEAR(child->position().y, 1.0f, 1e-6f);
    parent->setRotation(90.0f);
    parent->setLocalScale({2.0f, 2.0f, 1.0f});
    EXPECT_NEAR(child->position().y, 2.0f, 1e-6f);
    child->setPosition(child->position());
    parent->setPosition({0.0f, 3.0f, 0.0f});
    EXPECT_NEAR(child->position().y, 5.0f, 1e-6f);

    child->setLocalRotation(0.0f);
    child->setLocalRotation(-0.0f);
    EXPECT_TRUE(std::signbit(child->localRotation()));
}

} // namespace
} // namespace updraft::test
