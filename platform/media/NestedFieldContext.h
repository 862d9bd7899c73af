#pragma once

#include "platform/data/Registry.h"

#include <functional>
#include <string>

namespace updraft {

// A field context that reports errors at a place inside the value being loaded ("/0/tracks/1/keys").
class NestedFieldContext : public FieldContext {
public:
    NestedFieldContext(FieldContext& outer, const std::string& step);

    void error(const std::string& message) override;
    void resolveObject(const std::string& path, std::function<std::string(WorldObject*)> set) override;
    TemplateRef findTemplate(const std::string& name) override { return outer_->findTemplate(name); }
    bool spriteExists(const std::string& name) override { return outer_->spriteExists(name); }
    bool clipExists(const std::string& name) override { return outer_->clipExists(name); }

    // Errors reported through this context and the ones nested in it.
    int errorCount() const { return errors_; }

private:
    FieldContext* outer_;
    NestedFieldContext* parent_ = nullptr;
    std::string at_;
    int errors_ = 0;
};

} // namespace updraft
