#include "physics/ContactTestSupport.h"

namespace updraft::test {
namespace {

class AreaGeometry : public ContactWorld {
protected:
    // Whether the two objects' areas touch in a pass; both objects go again afterwards.
    bool touchOnce(WorldObject* x, WorldObject* y) {
        step();
        bool touching = contacts.touchingPairs() == 1;
        world.destroy(x);
        world.destroy(y);
        step();
        return touching;
    }
};

struct BoxCapsuleCase {
    float boxDegrees;
    Vec3 capsulePosition;
    float capsuleDegrees;
    bool touching;
};

TEST_F(AreaGeometry, ShapesAtTheEdgeOfALargeBox) {
    // A play-area-sized box (half extents 3.6 x 6.4) and a circle of radius 0.1 at x: deep inside, near
    // the inside of the edge, straddling it, a hair outside, well outside, and the same turned a little
    // (no shortcut for a turned box).
    const struct {
        float x;
        float boxDegrees;
        bool touching;
    } cases[] = {
        {0.0f, 0.0f, true},  {3.45f, 0.0f, true},    {3.4995f, 0.0f, true},
        {3.69f, 0.0f, true}, {3.7005f, 0.0f, false}, {3.8f, 0.0f, false},
        {3.45f, 0.5f, true}, {3.8f, 0.5f, false},    {0.0f, 0.5f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "circle at x " << c.x << ", box turned " << c.boxDegrees);
        WorldObject* box = world.createObject("Box");
        box->setRotation(c.boxDegrees);
        box->addComponent<BoxArea>()->size = {7.2f, 12.8f};
        WorldObject* circle = world.createObject("Circle");
        circle->setPosition({c.x, 0.0f, 0.0f});
        circle->addComponent<CircleArea>()->radius = 0.1f;
        EXPECT_EQ(touchOnce(box, circle), c.touching);
    }
}

TEST_F(AreaGeometry, ATurnedBoxAgainstACapsule) {
    // A 2 x 0.5 box at the origin; a 0.5 x 2 capsule (radius 0.25, vertical when not turned). Apart from
    // the skin check the margins are at least 0.05; the 45 degree miss has overlapping bounding boxes.
    const BoxCapsuleCase cases[] = {
        {0.0f, {1.2f, 0.0f}, 0.0f, true},       // capsule side 0.95 inside the box end at 1
        {0.0f, {1.3f, 0.0f}, 0.0f, false},      // 1.05: just past it
        {0.0f, {1.255f, 0.0f}, 0.0f, false},    // 0.005 clear: a box has no skin around it
        {90.0f, {1.2f, 0.0f}, 0.0f, false},     // the box stands up: its side is at 0.25
        {90.0f, {0.45f, 0.0f}, 0.0f, true},     // 0.2 inside 0.25
        {0.0f, {0.0f, 0.6f}, 90.0f, false},     // lying capsule above the box: 0.35 over 0.25
        {0.0f, {0.0f, 0.45f}, 90.0f, true},     // 0.2 under 0.25
        {90.0f, {0.0f, 0.6f}, 90.0f, true},     // crosses the standing box
        {45.0f, {1.2f, 1.2f}, -45.0f, true},    // in line with the box: its end reaches 0.7 along it
        {45.0f, {1.2f, 1.2f}, 45.0f, false},    // across the box's end, 0.45 beyond it
        {-45.0f, {1.2f, 1.2f}, 45.0f, false},   // the box points the other way
        {-45.0f, {0.3f, 0.3f}, 45.0f, true},    // alongside it, over its side by 0.08
        {225.0f, {-1.2f, -1.2f}, -45.0f, true}, // turned past half round: in line, at its other end
    };
    for (const BoxCapsuleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "box " << c.boxDegrees << ", capsule at (" << c.capsulePosition.x
                                        << ", " << c.capsulePosition.y << ") turned " << c.capsuleDegrees);
        WorldObject* box = world.createObject("Box");
        box->setRotation(c.boxDegrees);
        box->addComponent<BoxArea>()->size = {2.0f, 0.5f};
        WorldObject* capsule = world.createObject("Capsule");
        capsule->setPosition(c.capsulePosition);
        capsule->setRotation(c.capsuleDegrees);
        capsule->addComponent<CapsuleArea>()->size = {0.5f, 2.0f};
        EXPECT_EQ(touchOnce(box, capsule), c.touching);
    }
}

enum class Kind { Circle, Box, Capsule };

struct Shape {
    Kind kind;
    Vec3 dims; // the radius in x for a circle, else the size
    bool horizontal = false;
};

struct Placing {
    Vec3 scale{1.0f, 1.0f, 1.0f};
    Vec3 parentScale{1.0f, 1.0f, 1.0f};
    float degrees = 0.0f;
    Vec3 offset{};
};

struct ScaleCase {
    const char* what;
    Shape shape;
    Placing placing;
    Vec3 probe; // where a circle of radius 0.1 is put
    bool touching;
};

TriggerArea* addArea(WorldObject& o, const Shape& shape) {
    switch (shape.kind) {
    case Kind::Circle: {
        auto* circle = o.addComponent<CircleArea>();
        circle->radius = shape.dims.x;
        return circle;
    }
    case Kind::Box: {
        auto* box = o.addComponent<BoxArea>();
        box->size = shape.dims;
        return box;
    }
    case Kind::Capsule:
        break;
    }
    auto* capsule = o.addComponent<CapsuleArea>();
    capsule->size = shape.dims;
    capsule->horizontal = shape.horizontal;
    return capsule;
}

TEST_F(AreaGeometry, ScaleOffsetAndRotationShapeTheArea) {
    const Shape circle{Kind::Circle, {0.5f, 0}};
    const Shape dot{Kind::Circle, {0.1f, 0}};
    const Shape box{Kind::Box, {1, 1}};
    const Shape capsule{Kind::Capsule, {0.5f, 2}};
    const Shape flat{Kind::Capsule, {2, 0.5f}, true};
    const Shape wide{Kind::Capsule, {2, 0.5f}, false};
    const ScaleCase cases[] = {
        {"a circle takes the larger scale", circle, {.scale = {3, 1}}, {1.55f, 0}, true},
        {"and stays round", circle, {.scale = {3, 1}}, {0, 1.55f}, true},
        {"whichever axis is larger", circle, {.scale = {1, 3}}, {1.55f, 0}, true},
        {"but reaches no further", circle, {.scale = {3, 1}}, {1.65f, 0}, false},
        {"a negative scale counts by its size", circle, {.scale = {1, -3}}, {1.55f, 0}, true},
        {"a box stretched along x", box, {.scale = {4, 1}}, {1.95f, 0}, true},
        {"stays thin along y", box, {.scale = {4, 1}}, {0, 0.65f}, false},
        {"a mirrored box is the same box", box, {.scale = {-4, 1}}, {1.95f, 0}, true},
        {"the parent's scale multiplies", circle, {.parentScale = {2, 2}}, {1.05f, 0}, true},
        {"up to its reach", circle, {.parentScale = {2, 2}}, {1.15f, 0}, false},
        {"the offset is scaled", dot, {.scale = {2, 2}, .offset = {1, 0}}, {2.25f, 0}, true},
        {"so nothing is at the unscaled offset", dot, {.scale = {2, 2}, .offset = {1, 0}}, {1, 0}, false},
        {"the offset turns with the object", dot, {.degrees = 90, .offset = {1, 0}}, {0, 1.15f}, true},
        {"away from where it pointed", dot, {.degrees = 90, .offset = {1, 0}}, {1, 0}, false},
        {"a capsule stretched along its axis", capsule, {.scale = {1, 2}}, {0, 2.05f}, true},
        {"a capsule's width sets its radius", capsule, {.scale = {2, 1}}, {0.55f, 0}, true},
        {"and its side", capsule, {.scale = {2, 1}}, {0.65f, 0}, false},
        {"a horizontal capsule's ends are left and right", flat, {}, {1.05f, 0}, true},
        {"and it is thin", flat, {}, {0, 0.4f}, false},
        {"a vertical capsule wider than tall is a circle as wide", wide, {}, {0, 0.85f}, true},
        {"a zero-sized box is a point", {Kind::Box, {0, 0}}, {}, {0.05f, 0}, true},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.what);
        WorldObject* parent = world.createObject("Parent");
        parent->setLocalScale(c.placing.parentScale);
        WorldObject* o = world.createObject("Area", parent);
        o->setLocalScale(c.placing.scale);
        o->setLocalRotation(c.placing.degrees);
        addArea(*o, c.shape)->offset = c.placing.offset;
        WorldObject* probe = world.createObject("Probe");
        probe->setPosition(c.probe);
        probe->addComponent<CircleArea>()->radius = 0.1f;
        EXPECT_EQ(touchOnce(parent, probe), c.touching);
    }
}

} // namespace
} // namespace updraft::test
