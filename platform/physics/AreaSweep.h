#pragma once

#include "platform/physics/AreaShape.h"

#include <box2d/b2_collision.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace updraft {

// The broadphase of the contact pass: the placed shape of every live area, by slot. Each pass the placed
// areas are sorted by the bottom edge of their bounds and swept upwards, so that only areas whose bounds
// come near each other are tested exactly; the play area is taller than it is wide, so its areas lie
// further apart up the screen than across it. A level has a few dozen live areas at most, most of them
// moving every frame, which a sort of their bounds serves better than a tree kept up to date.
class AreaSweep {
public:
    // Room for this many slots, made as areas join, so that placing and sweeping them allocates nothing.
    void setSlots(size_t count);
    // The shape of a slot, to be filled in before place().
    AreaShape& shape(size_t slot) { return entries_[slot].shape; }
    // Places the slot's shape. A shape whose bounds are not finite is taken out instead, so it touches
    // nothing.
    void place(size_t slot);
    void remove(size_t slot) { placed_[slot] = 0; }
    // The exact test, spared where the two shapes' bounds settle it beyond doubt.
    bool overlaps(size_t a, size_t b) const;

    // Calls f(slotA, slotB) once for each pair of placed slots whose bounds are not apart
    // (AreaShape::apart): every pair the exact test can find touching. The pairs come in no set order.
    template <class F>
    void forEachNearPair(F&& f) {
        sortPlaced();
        for (size_t i = 0; i < swept_.size(); ++i) {
            const Swept& a = swept_[i];
            // Sorted by bottom edge: once one area starts above this one, all later ones do.
            for (size_t j = i + 1; j < swept_.size() && !above(swept_[j], a); ++j) {
                if (!AreaShape::apart(a.bounds, swept_[j].bounds)) {
                    f(a.slot, swept_[j].slot);
                }
            }
        }
    }

private:
    struct Entry {
        AreaShape shape;
        b2AABB bounds{};
    };
    struct Swept {
        b2AABB bounds;
        size_t slot;
    };

    // The placed slots into swept_, by the bottom edge of their bounds, then by slot.
    void sortPlaced();
    void insertionSort();
    static bool sweptBefore(const Swept& x, const Swept& y) {
        return x.bounds.lowerBound.y != y.bounds.lowerBound.y ? x.bounds.lowerBound.y < y.bounds.lowerBound.y
                                                              : x.slot < y.slot;
    }
    // The same margin as AreaShape::apart.
    static bool above(const Swept& x, const Swept& of) {
        return of.bounds.upperBound.y + AreaShape::kSure < x.bounds.lowerBound.y;
    }

    std::vector<Entry> entries_;
    // Whether each slot is placed, apart from its large entry.
    std::vector<uint8_t> placed_;
    // Kept between passes, in the order of the last one, so that sorting allocates nothing once it has
    // grown and starts nearly in order.
    std::vector<Swept> swept_;
    // Whether each slot is in swept_.
    std::vector<uint8_t> listed_;
};

} // namespace updraft
