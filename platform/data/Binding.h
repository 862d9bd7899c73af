#pragma once

#include "platform/data/Value.h"

#include <vector>

namespace updraft {

class WorldObject;
struct ClassInfo;
struct OperationInfo;

// A bound call of a registered operation, as buttons and animation events hold it: on the component of
// the class on `target`, or on the class's instance when there is no target.
struct Binding {
    const ClassInfo* cls = nullptr;
    const OperationInfo* op = nullptr;
    WorldObject* target = nullptr;
    std::vector<Value> args;

    // False when there is nothing to call it on (no instance, or the target lacks the component).
    bool invoke() const;
};

} // namespace updraft
