#pragma once

#include "platform/physics/AreaShape.h"

#include <box2d/b2_dynamic_tree.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace updraft {

// The broadphase of the contact pass: the placed shape of every live area, by slot, with a proxy in a
// dynamic AABB tree so that only nearby areas are tested against each other.
class AreaTree {
public:
    // The shape of a slot, to be filled in before place().
    AreaShape& shape(size_t slot);
    // Puts the slot's shape into the tree, or moves it there. A shape whose bounds are not finite is
    // taken out instead, so it touches nothing.
    void place(size_t slot);
    void remove(size_t slot) {
        if (placed(slot)) {
            unplace(slot);
        }
    }
    bool placed(size_t slot) const { return slot < entries_.size() && entries_[slot].proxy != b2_nullNode; }
    // The exact test, spared where the two shapes' bounds settle it beyond doubt.
    bool overlaps(size_t a, size_t b) const;

    // Calls f(otherSlot) for every placed slot whose (fattened) bounds meet this slot's bounds, the slot
    // itself included.
    template <class F>
    void forEachNear(size_t slot, F&& f) const {
        Visitor<F> visitor{this, &f};
        tree_.Query(&visitor, entries_[slot].bounds);
    }

private:
    void unplace(size_t slot);

    struct Entry {
        AreaShape shape;
        b2AABB bounds{};
        int32 proxy = b2_nullNode;
    };

    template <class F>
    struct Visitor {
        const AreaTree* tree;
        F* f;
        bool QueryCallback(int32 proxy) {
            (*f)(slotOf(tree->tree_, proxy));
            return true;
        }
    };

    static size_t slotOf(const b2DynamicTree& tree, int32 proxy) {
        return static_cast<size_t>(reinterpret_cast<uintptr_t>(tree.GetUserData(proxy)));
    }

    std::vector<Entry> entries_;
    b2DynamicTree tree_;
};

} // namespace updraft
