/*
 * Prefixes errors with their place inside a nested value and passes them to the outermost context.
 */
#include "platform/media/NestedFieldContext.h"

namespace updraft {

NestedFieldContext::NestedFieldContext(FieldContext& outer, const std::string& step) : outer_(&outer) {
    // Links straight to the outermost context, so the path is prefixed once; parent_ remains for
    // counting.
    if (auto* nested = dynamic_cast<NestedFieldContext*>(&outer)) {
        outer_ = nested->outer_;
        at_ = nested->at_;
        parent_ = nested;
    }
    if (!step.empty()) {
        at_ += "/" + step;
    }
}

void NestedFieldContext::error(const std::string& message) {
    // Enclosing contexts count the error too.
    for (NestedFieldContext* n = this; n != nullptr; n = n->parent_) {
        ++n->errors_;
    }
    outer_->error(at_.empty() ? message : at_ + ": " + message);
}

void NestedFieldContext::resolveObject(const std::string& path,
                                       std::function<std::string(WorldObject*)> set) {
    // Copies the path, so the callback does not depend on this context's lifetime.
    outer_->resolveObject(path, [at = at_, set = std::move(set)](WorldObject* o) {
        std::string message = set(o);
        return message.empty() || at.empty() ? message : at + ": " + message;
    });
}

} // namespace updraft
