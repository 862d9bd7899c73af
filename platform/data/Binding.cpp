/*
 * Looks up the component at each call, then hands it and the stored arguments to the operation.
 */
#include "platform/data/Binding.h"

#include "platform/data/Registry.h"

namespace updraft {

bool Binding::invoke() const {
    if (cls == nullptr || op == nullptr) {
        return false;
    }
    Component* c = Registry::resolve(*cls, target);
    if (c == nullptr) {
        return false;
    }
    op->call(*c, args);
    return true;
}

} // namespace updraft
