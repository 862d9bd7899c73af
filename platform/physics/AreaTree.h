#pragma once

#include "platform/physics/AreaShape.h"

#include <box2d/b2_dynamic_tree.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace updraft {

// The broadphase of the contact pass: the placed shape of every live area, by slot, with a proxy in a
// dynamic AABB tree so that only nearby areas are tested against each other. A wide area (one the size of
// the play area) meets nearly every other area, so it is kept out of the tree: in it, every query would
// meet it and its own query would walk the whole tree. Wide areas are listed apart instead.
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
    bool placed(size_t slot) const {
        return slot < entries_.size() && (entries_[slot].proxy != b2_nullNode || entries_[slot].wide);
    }
    bool wide(size_t slot) const { return entries_[slot].wide; }
    // The exact test, spared where the two shapes' bounds settle it beyond doubt.
    bool overlaps(size_t a, size_t b) const;

    // Calls f(otherSlot) for the placed slots that may meet this one, the slot itself included: for a
    // slot in the tree, the slots whose (fattened) bounds meet its bounds and every wide slot; for a wide
    // slot, every wide slot. So a pair of a wide and a narrow slot is offered only to the narrow one.
    template <class F>
    void forEachNear(size_t slot, F&& f) const {
        if (!entries_[slot].wide) {
            Visitor<F> visitor{this, &f};
            tree_.Query(&visitor, entries_[slot].bounds);
        }
        for (size_t other : wideSlots_) {
            f(other);
        }
    }

private:
    void unplace(size_t slot);

    struct Entry {
        AreaShape shape;
        b2AABB bounds{};
        int32 proxy = b2_nullNode;
        bool wide = false;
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
    std::vector<size_t> wideSlots_;
    b2DynamicTree tree_;
};

} // namespace updraft
