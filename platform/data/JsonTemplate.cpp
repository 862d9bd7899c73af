/*
 * Builds live copies of a template's description and tries one out in a scratch world at load.
 * Both paths run an ObjectBuilder inside a batch, objects first and references second. The first
 * build that completes leaves its field values in prototype_, and later builds start from those
 * instead of reading all the JSON again.
 */
#include "platform/data/JsonTemplate.h"

#include "platform/data/ObjectBuilder.h"
#include "platform/world/World.h"

namespace updraft {

JsonTemplate::JsonTemplate(std::string name, std::string file, ObjectDesc root, const AssetCatalog& catalog)
    : name_(std::move(name)), file_(std::move(file)), root_(std::move(root)), catalog_(catalog) {}

WorldObject* JsonTemplate::build(World& world, WorldObject* parent) const {
    // Its own batch too, so a copy built outside World::instantiate still runs no hook half-made.
    world.beginBatch();
    ObjectBuilder builder(world, catalog_, ObjectBuilder::Mode::Copy, nullptr);
    ObjectBuilder::Prototype recorded;
    if (prototype_) {
        builder.copyFrom(*prototype_);
    } else {
        builder.recordInto(recorded);
    }
    WorldObject* copy = builder.build(root_, parent);
    builder.resolveReferences();
    world.endBatch();
    // A build that copied from the prototype left `recorded` empty, so storing it then would wipe
    // the kept values.
    if (!prototype_) {
        prototype_ = std::move(recorded);
    }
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

bool JsonTemplate::check(std::vector<LoadError>& errors) {
    size_t before = errors.size();
    World scratch;
    scratch.beginBatch();
    ObjectBuilder builder(scratch, catalog_, ObjectBuilder::Mode::TemplateCheck, &errors);
    try {
        builder.build(root_, nullptr);
        builder.resolveReferences();
        uses_ = builder.templatesNamed();
    } catch (const std::exception& e) {
        errors.push_back({file_, "", std::string("cannot be built: ") + e.what()});
    }
    // This runs after an exception as well, and while the batch is still open.
    for (WorldObject* o : builder.roots()) {
        scratch.destroy(o);
    }
    scratch.endBatch();
    // The list may already hold problems of other files, so only growth counts as failure.
    return errors.size() == before;
}

} // namespace updraft
