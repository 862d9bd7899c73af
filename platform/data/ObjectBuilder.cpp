/*
 * Builds live objects from descriptions in two passes. build goes parent first, adding components
 * and loading their fields, which call back into the builder to name objects, templates and
 * assets; field_ and base_ tell those callbacks where they are. resolveReferences must follow once
 * everything is built: it sets the recorded references, lets components check themselves and, for
 * a screen, compares what classes need with what is there. Problems go to the error list, or to
 * stderr when there is none.
 */
#include "platform/data/ObjectBuilder.h"

#include "platform/data/JsonAccess.h"
#include "platform/data/JsonTemplate.h"
#include "platform/world/Component.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <algorithm>
#include <iostream>
#include <set>

namespace updraft {

ObjectBuilder::ObjectBuilder(World& world, const AssetCatalog& catalog, Mode mode,
                             std::vector<LoadError>* errors)
    : world_(world), catalog_(catalog), mode_(mode), errors_(errors) {}

WorldObject* ObjectBuilder::build(const ObjectDesc& desc, WorldObject* parent) {
    WorldObject* object = world_.createObject(desc.name, parent);
    // Noted before it is filled, so a caller can still find and destroy the object when loading a
    // field throws.
    roots_.push_back(object);
    fill(*object, desc, nullptr);
    return object;
}

// `base` is null outside a template and otherwise the nearest enclosing copy's root. A template
// nested in another replaces it for its own subtree only; siblings after it keep the outer one,
// since the pointer is passed by value.
void ObjectBuilder::fill(WorldObject& object, const ObjectDesc& desc, WorldObject* base) {
    if (desc.templateRoot) {
        base = &object;
    }
    object.setTag(desc.tag);
    object.setLocalPosition(desc.position);
    object.setLocalRotation(desc.rotation);
    object.setLocalScale(desc.scale);
    object.reserve(object.components().size() + desc.components.size(),
                   object.children().size() + desc.children.size());
    for (const ComponentDesc& c : desc.components) {
        addComponent(object, c, base);
    }
    for (const ObjectDesc& c : desc.children) {
        fill(*world_.createObject(c.name, &object), c, base);
    }
    if (!desc.active) {
        object.setActive(false);
    }
    if (desc.keepAcrossLoads) {
        object.keepAcrossLoads();
    }
}

void ObjectBuilder::addComponent(WorldObject& object, const ComponentDesc& desc, WorldObject* base) {
    Component* c = desc.cls->add(object);
    if (mode_ == Mode::Screen) {
        placed_.push_back({c, &desc});
    }
    c->setEnabled(desc.enabled);
    if (desc.order) {
        c->setOrder(*desc.order);
    }
    // Both are set before the fields load because resolveObject reads base_ and raises the flag
    // during those loads. Clearing the flag for each component keeps one skipped path from
    // excusing the next component from its check.
    base_ = base;
    screenReferenceSkipped_ = false;
    loadFields(*c, desc);
    c->reserveRoom();
    field_ = nullptr;
    base_ = nullptr;
    // A component that names objects of the screen is checked as a whole where a screen uses it.
    if (mode_ != Mode::Copy && !screenReferenceSkipped_) {
        built_.push_back({c, &desc});
    }
}

void ObjectBuilder::loadFields(Component& component, const ComponentDesc& desc) {
    for (const FieldDesc& f : desc.fields) {
        field_ = &f;
        if (source_ != nullptr) {
            // nextField_ moves on for null entries too, since values match fields by position
            // alone. With values {A, null, C}, the first and third fields are given A and C, and
            // the second is read from JSON below.
            if (const std::shared_ptr<const void>& value = source_->values[nextField_++]) {
                f.info->give(component, value.get());
                continue;
            }
        }
        // Compared after the load to see whether this field added a reference or reported a
        // problem. If references_ grows from 2 to 3, null is recorded, because the reference must
        // be resolved anew for each copy.
        const size_t references = references_.size();
        const int problems = problems_;
        f.info->load(component, JsonAccess::view(f.value), *this);
        if (recording_ != nullptr) {
            const bool clean = f.info->keep && references_.size() == references && problems_ == problems;
            recording_->values.push_back(clean ? f.info->keep(component) : nullptr);
        }
    }
}

void ObjectBuilder::resolveReferences() {
    std::vector<Reference> references;
    references.swap(references_);
    for (Reference& r : references) {
        WorldObject* target = nullptr;
        if (r.base == nullptr) {
            target = findFromRoot(r.path);
        } else {
            // A lone "." names the copy's root itself, so it is answered without a search.
            target = r.path == "." ? r.base : r.base->find(r.path);
        }
        if (target == nullptr) {
            report(r.field, "unknown path '" + r.path + "'");
            continue;
        }
        std::string problem = r.set(target);
        if (!problem.empty()) {
            report(r.field, problem);
        }
    }
    checkComponents();
    if (mode_ == Mode::Screen) {
        // Waits for the whole screen, since a needed class may come later in the file than the
        // class that needs it.
        checkNeeds();
    }
}

// Has one entry per naming, so a template named by two fields appears twice. In Screen mode
// checkNeeds empties named_, so there the list is gone after resolveReferences.
std::vector<const JsonTemplate*> ObjectBuilder::templatesNamed() const {
    std::vector<const JsonTemplate*> found;
    for (const NamedTemplate& n : named_) {
        found.push_back(n.tmpl);
    }
    return found;
}

namespace {

void collectComponents(const ObjectDesc& desc, std::vector<const ComponentDesc*>& out) {
    for (const ComponentDesc& c : desc.components) {
        out.push_back(&c);
    }
    for (const ObjectDesc& child : desc.children) {
        collectComponents(child, out);
    }
}

// Every component a copy of the template may bring onto the screen: its own, and those of the templates
// its fields name in turn.
void componentsOfCopies(const JsonTemplate* tmpl, std::set<const JsonTemplate*>& seen,
                        std::vector<const ComponentDesc*>& out) {
    // The set ends the recursion should templates name each other: if A names B and B names A, the
    // second visit to A returns here.
    if (tmpl == nullptr || !seen.insert(tmpl).second) {
        return;
    }
    collectComponents(tmpl->description(), out);
    for (const JsonTemplate* used : tmpl->templatesUsed()) {
        componentsOfCopies(used, seen, out);
    }
}

} // namespace

// A class that needs another is refused where the screen does not hold that one, enabled on an object
// active from the start (so its instance is there from the first frame on): on its own component when
// the screen holds it, at the field naming the template when only copies made later bring it.
void ObjectBuilder::checkNeeds() {
    std::set<std::string> held;
    for (const auto& [component, desc] : placed_) {
        if (component->enabled() && component->object().activeInHierarchy()) {
            held.insert(desc->cls->name);
        }
    }
    for (const auto& placed : placed_) {
        const ComponentDesc* c = placed.second;
        for (const std::string& need : c->cls->needs) {
            if (held.count(need) == 0) {
                reportAt(c->file, c->pointer, c->cls->name + " needs an active " + need + " on the screen");
            }
        }
    }
    for (const NamedTemplate& n : named_) {
        std::set<const JsonTemplate*> seen;
        std::vector<const ComponentDesc*> brought;
        componentsOfCopies(n.tmpl, seen, brought);
        // Starts empty for each naming field, so two fields naming the same template are both
        // reported, while within one field a class and its need are reported once however many
        // components repeat them.
        std::set<std::string> reported;
        for (const ComponentDesc* c : brought) {
            for (const std::string& need : c->cls->needs) {
                if (held.count(need) == 0 && reported.insert(c->cls->name + need).second) {
                    reportAt(n.field->file, n.field->pointer,
                             "template '" + n.tmpl->name() + "' brings a " + c->cls->name +
                                 ", which needs an active " + need + " on the screen");
                }
            }
        }
    }
    placed_.clear();
    named_.clear();
}

// The objects this load built come first: one kept from the last screen may carry the same path, and it
// may be about to go (a manager of the new screen replacing the kept one).
WorldObject* ObjectBuilder::findFromRoot(std::string_view path) const {
    // "/Hud/Bar/Fill" gives the root name "Hud" and the rest "/Bar/Fill". In a path of nothing but
    // slashes the search returns npos, which min turns into the path's length, so the result is
    // empty instead of an out-of-range substr.
    const std::string_view relative = path.substr(std::min(path.find_first_not_of('/'), path.size()));
    const std::string_view rootName = relative.substr(0, relative.find('/'));
    const std::string_view rest = relative.substr(rootName.size());
    for (WorldObject* root : roots_) {
        if (root->parent() == nullptr && root->name() == rootName) {
            if (WorldObject* found = root->find(rest)) {
                return found;
            }
        }
    }
    return world_.find(path);
}

// Problems found here concern a component as a whole, so they carry its pointer and not that of a
// field.
void ObjectBuilder::checkComponents() {
    std::vector<std::string> problems;
    for (const auto& [component, desc] : built_) {
        problems.clear();
        component->checkLoaded(problems);
        for (const std::string& p : problems) {
            LoadError e{desc->file, desc->pointer, p};
            if (errors_ != nullptr) {
                errors_->push_back(std::move(e));
            } else {
                std::cerr << e.toString() << '\n';
            }
        }
    }
    built_.clear();
}

void ObjectBuilder::error(const std::string& message) {
    report(field_, message);
}

void ObjectBuilder::resolveObject(const std::string& path, std::function<std::string(WorldObject*)> set) {
    if (path.empty()) {
        error("expected an object path");
        return;
    }
    bool absolute = path.front() == '/';
    if (absolute && mode_ == Mode::TemplateCheck) {
        screenReferenceSkipped_ = true;
        return;
    }
    // Has to be refused here: in a Reference a null base means an absolute path, so this one would
    // be searched for from the root.
    if (!absolute && base_ == nullptr) {
        error("relative path '" + path + "' outside a template: start it with '/'");
        return;
    }
    // The base and field are stored along with the path because field_ and base_ are reset before
    // the references are resolved.
    references_.push_back({absolute ? nullptr : base_, path, std::move(set), field_});
}

TemplateRef ObjectBuilder::findTemplate(const std::string& name) {
    TemplateRef found = catalog_.findTemplate(name);
    // Null when nothing was found or the template is of another kind; such a result is returned as
    // it is, without being tracked.
    const auto* loaded = dynamic_cast<const JsonTemplate*>(found);
    if (loaded != nullptr && mode_ != Mode::Copy && field_ != nullptr) {
        named_.push_back({loaded, field_});
    }
    // Only screens: which templates have errors is known for certain once all of them are checked.
    if (loaded != nullptr && loaded->hasErrors() && mode_ == Mode::Screen) {
        error("template '" + name + "' has errors");
    }
    return found;
}

bool ObjectBuilder::spriteExists(const std::string& name) {
    if (mode_ == Mode::Copy) {
        return true;
    }
    if (!isSafeAssetName(name)) {
        // Reported here so the message says why; the field's own "unknown sprite" would mislead.
        error("sprite name '" + name + "' must be a path inside the sprites folder");
        return true;
    }
    return catalog_.spriteExists(name);
}

bool ObjectBuilder::clipExists(const std::string& name) {
    return mode_ == Mode::Copy || catalog_.clipExists(name);
}

void ObjectBuilder::report(const FieldDesc* field, const std::string& message) {
    reportAt(field != nullptr ? field->file : "", field != nullptr ? field->pointer : "", message);
}

void ObjectBuilder::reportAt(const std::string& file, const std::string& location,
                             const std::string& message) {
    // Counted even without an error list, because loadFields relies on it to keep a field that
    // loaded badly out of the prototype.
    ++problems_;
    LoadError e{file, location, message};
    if (errors_ != nullptr) {
        errors_->push_back(std::move(e));
    } else {
        std::cerr << e.toString() << '\n';
    }
}

} // namespace updraft
