#include "platform/data/JsonTemplate.h"

#include "platform/data/ObjectBuilder.h"
#include "platform/world/World.h"

namespace updraft {

JsonTemplate::JsonTemplate(std::string name, std::string file, ObjectDesc root, const AssetCatalog& catalog)
    : name_(std::move(name)), file_(std::move(file)), root_(std::move(root)), catalog_(catalog) {}

JsonTemplate::~JsonTemplate() = default;

void JsonTemplate::preparePrototype() const {
    auto world = std::make_unique<World>();
    ObjectBuilder::Prototype recorded;
    world->beginBatch();
    ObjectBuilder builder(*world, catalog_, ObjectBuilder::Mode::Copy, nullptr);
    builder.recordInto(recorded);
    builder.build(root_, nullptr)->setActive(false);
    world->endBatch();
    prototype_ = std::move(recorded);
    prototypeWorld_ = std::move(world);
}

WorldObject* JsonTemplate::build(World& world, WorldObject* parent) const {
    if (prototypeWorld_ == nullptr) {
        preparePrototype();
    }
    // Its own batch too, so a copy built outside World::instantiate still runs no hook half-made.
    world.beginBatch();
    ObjectBuilder builder(world, catalog_, ObjectBuilder::Mode::Copy, nullptr);
    builder.copyFrom(prototype_);
    WorldObject* copy = builder.build(root_, parent);
    builder.resolveReferences();
    world.endBatch();
    return copy;
}

bool JsonTemplate::rootCarries(std::string_view className) const {
    for (const ComponentDesc& c : root_.components) {
        if (c.cls != nullptr && c.cls->name == className) {
            return true;
        }
    }
    return false;
}

bool JsonTemplate::check(std::vector<LoadError>& errors) const {
    size_t before = errors.size();
    World scratch;
    scratch.beginBatch();
    ObjectBuilder builder(scratch, catalog_, ObjectBuilder::Mode::TemplateCheck, &errors);
    try {
        builder.build(root_, nullptr);
        builder.resolveReferences();
    } catch (const std::exception& e) {
        errors.push_back({file_, "", std::string("cannot be built: ") + e.what()});
    }
    for (WorldObject* o : builder.roots()) {
        scratch.destroy(o);
    }
    scratch.endBatch();
    return errors.size() == before;
}

} // namespace updraft
