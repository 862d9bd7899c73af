/*
 * Loads each physics area type through the class registry and checks that every JSON field lands
 * in the matching member. The load helper finds the class by name, adds a component to the given
 * object and passes each JSON value to the loader of the field with that name. NoReferences stands
 * in as the loading context and gathers errors, which must be none by the end of a load.
 */
#include "platform/data/JsonAccess.h"
#include "platform/data/Registry.h"
#include "platform/physics/BoxArea.h"
#include "platform/physics/CapsuleArea.h"
#include "platform/physics/CircleArea.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <gtest/gtest.h>

namespace updraft::test {
namespace {

class NoReferences : public FieldContext {
public:
    void error(const std::string& message) override { errors.push_back(message); }
    // The callback is dropped uncalled, so a field that names another object would stay unset here
    // without an error.
    void resolveObject(const std::string&, std::function<std::string(WorldObject*)>) override {}
    TemplateRef findTemplate(const std::string&) override { return nullptr; }
    bool spriteExists(const std::string&) override { return false; }
    bool clipExists(const std::string&) override { return false; }

    std::vector<std::string> errors;
};

// Loads `fields` into a new component of `className` on `object`, as a screen file would.
Component* load(const Registry& r, const std::string& className, const nlohmann::json& fields,
                WorldObject& object) {
    const ClassInfo* cls = r.find(className);
    if (cls == nullptr) {
        ADD_FAILURE() << className << " is not registered";
        // ADD_FAILURE does not stop the test, so null goes back and the caller's ASSERT_NE ends
        // it.
        return nullptr;
    }
    Component* c = cls->add(object);
    NoReferences ctx;
    for (const auto& [name, value] : fields.items()) {
        const FieldInfo* f = cls->field(name);
        if (f == nullptr) {
            ADD_FAILURE() << className << " has no field " << name;
            continue;
        }
        f->load(*c, JsonAccess::view(value), ctx);
    }
    EXPECT_TRUE(ctx.errors.empty()) << (ctx.errors.empty() ? "" : ctx.errors.front());
    return c;
}

TEST(AreaRegistration, ScreenFilesSetEveryFieldOfEachArea) {
    Registry r;
    registerPhysicsComponents(r);
    World world;
    WorldObject* o = world.createObject("O");

    // The cast also proves that the registered name creates this type. A two-number JSON array
    // fills x and y and leaves z at 0.
    auto* circle =
        dynamic_cast<CircleArea*>(load(r, "CircleArea", {{"offset", {1, 2}}, {"radius", 0.3}}, *o));
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->offset, (Vec3{1, 2, 0}));
    EXPECT_FLOAT_EQ(circle->radius, 0.3f);

    auto* box = dynamic_cast<BoxArea*>(load(r, "BoxArea", {{"offset", {0, -1}}, {"size", {3, 4}}}, *o));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->offset, (Vec3{0, -1, 0}));
    EXPECT_EQ(box->size, (Vec3{3, 4, 0}));

    // Horizontal is loaded as true so that the check cannot pass on an unset false.
    auto* capsule = dynamic_cast<CapsuleArea*>(
        load(r, "CapsuleArea", {{"offset", {0.5, 0}}, {"size", {2, 1}}, {"horizontal", true}}, *o));
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->offset, (Vec3{0.5f, 0, 0}));
    EXPECT_EQ(capsule->size, (Vec3{2, 1, 0}));
    EXPECT_TRUE(capsule->horizontal);
}

} // namespace
} // namespace updraft::test
