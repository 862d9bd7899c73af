#pragma once

#include "platform/data/AssetCatalog.h"
#include "platform/data/LoadError.h"
#include "platform/data/ObjectDesc.h"
#include "platform/data/Registry.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace updraft {

class JsonTemplate;
class World;
class WorldObject;

// Makes objects from their descriptions, and is the FieldContext their fields load through. References
// are recorded while fields load and set by resolveReferences, once every object of the build exists, so
// a field may name an object that comes later. Build inside a batch: no hook may run before that.
class ObjectBuilder : public FieldContext {
public:
    enum class Mode {
        // A screen: everything is checked.
        Screen,
        // A template at load: everything but absolute references is checked; those name objects of the
        // screen a copy will go into.
        TemplateCheck,
        // A checked template copied at run time: assets are not looked up again. Only an absolute
        // reference can fail, and it is printed to stderr, leaving the field unset.
        Copy,
    };

    // The values a template's first copy got from JSON, kept so that later copies need not read it again:
    // for every field in build order, a copy of its value just after it loaded, or null where JSON must
    // be read again (the field names objects, or it did not load cleanly).
    struct Prototype {
        std::vector<std::shared_ptr<const void>> values;
    };

    // `errors` may be null in Copy mode.
    ObjectBuilder(World& world, const AssetCatalog& catalog, Mode mode, std::vector<LoadError>* errors);

    // Notes the next build's values into `prototype`.
    void recordInto(Prototype& prototype) { recording_ = &prototype; }
    // The next build takes from `prototype` the values it holds; it must have been recorded from the same
    // description.
    void copyFrom(const Prototype& prototype) { source_ = &prototype; }

    WorldObject* build(const ObjectDesc& desc, WorldObject* parent);
    void resolveReferences();
    // The objects build made at the top, in order, including one an exception left half-built.
    const std::vector<WorldObject*>& roots() const { return roots_; }
    // The templates the fields of the built objects name, for copies made later.
    std::vector<const JsonTemplate*> templatesNamed() const;

    void error(const std::string& message) override;
    void resolveObject(const std::string& path, std::function<std::string(WorldObject*)> set) override;
    TemplateRef findTemplate(const std::string& name) override;
    bool spriteExists(const std::string& name) override;
    bool clipExists(const std::string& name) override;

private:
    WorldObject* findFromRoot(std::string_view path) const;
    struct Reference {
        // The template copy's root a relative path starts at; null for an absolute path.
        WorldObject* base;
        std::string path;
        std::function<std::string(WorldObject*)> set;
        const FieldDesc* field;
    };

    void fill(WorldObject& object, const ObjectDesc& desc, WorldObject* base);
    void addComponent(WorldObject& object, const ComponentDesc& desc, WorldObject* base);
    void loadFields(Component& component, const ComponentDesc& desc);
    void report(const FieldDesc* field, const std::string& message);
    void reportAt(const std::string& file, const std::string& location, const std::string& message);
    void checkComponents();
    void checkNeeds();

    World& world_;
    const AssetCatalog& catalog_;
    Mode mode_;
    std::vector<LoadError>* errors_;
    std::vector<WorldObject*> roots_;
    std::vector<Reference> references_;
    // Components built so far with their descriptions, checked once their references are set.
    std::vector<std::pair<Component*, const ComponentDesc*>> built_;
    // Screen mode: every component the screen holds, and each template a field names with that field.
    std::vector<std::pair<Component*, const ComponentDesc*>> placed_;
    struct NamedTemplate {
        const JsonTemplate* tmpl;
        const FieldDesc* field;
    };
    std::vector<NamedTemplate> named_;
    // The field being loaded and the copy root its relative paths start at.
    const FieldDesc* field_ = nullptr;
    WorldObject* base_ = nullptr;
    // A template checked on its own skipped an absolute path of the component being loaded.
    bool screenReferenceSkipped_ = false;
    Prototype* recording_ = nullptr;
    const Prototype* source_ = nullptr;
    size_t nextField_ = 0;
    int problems_ = 0;
};

} // namespace updraft
