#pragma once

#include <string>
#include <string_view>

namespace updraft {

class World;
class WorldObject;

// A description of objects that can be copied into the world any number of times (a template file, or
// an object of a screen file). Building one makes the copy inside a batch: every field and reference is
// set before any hook of the copy runs.
class Template {
public:
    virtual ~Template() = default;
    virtual const std::string& name() const = 0;
    virtual WorldObject* build(World& world, WorldObject* parent) const = 0;
    // Whether the root object of a copy carries a component of the named class, for level data that
    // needs one; a template that cannot tell before it is built answers true.
    virtual bool rootCarries(std::string_view /*className*/) const { return true; }
};

using TemplateRef = const Template*;

} // namespace updraft
