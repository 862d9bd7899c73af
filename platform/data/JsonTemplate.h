#pragma once

#include "platform/data/AssetCatalog.h"
#include "platform/data/LoadError.h"
#include "platform/data/ObjectBuilder.h"
#include "platform/data/ObjectDesc.h"
#include "platform/world/Template.h"

#include <optional>
#include <string>
#include <vector>

namespace updraft {

// A template read from a file: its checked description, with the templates it uses already expanded.
// Copies are built like a screen's objects: every field and reference is set before a hook runs.
class JsonTemplate : public Template {
public:
    JsonTemplate(std::string name, std::string file, ObjectDesc root, const AssetCatalog& catalog);

    const std::string& name() const override { return name_; }
    const std::string& file() const { return file_; }
    const ObjectDesc& description() const { return root_; }

    WorldObject* build(World& world, WorldObject* parent) const override;
    bool rootCarries(std::string_view className) const override;

    // Builds one copy into a scratch world and reports every problem loading it shows, so that copies
    // made at run time cannot fail. Absolute references are left out: they name objects of the screen a
    // copy goes into. False when there was any problem.
    bool check(std::vector<LoadError>& errors);
    // The templates the fields of a copy name (known once checked), for what copies of those bring.
    const std::vector<const JsonTemplate*>& templatesUsed() const { return uses_; }

    // A template with problems in its file, or in a template it uses, is still found by name, but a
    // screen or template using it fails to load.
    bool hasErrors() const { return hasErrors_; }
    void markErrors() { hasErrors_ = true; }

private:
    std::string name_;
    std::string file_;
    ObjectDesc root_;
    const AssetCatalog& catalog_;
    bool hasErrors_ = false;
    std::vector<const JsonTemplate*> uses_;
    // What the first copy read from JSON, for the copies after it.
    mutable std::optional<ObjectBuilder::Prototype> prototype_;
};

} // namespace updraft
