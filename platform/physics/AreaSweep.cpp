#include "platform/physics/AreaSweep.h"

#include <algorithm>

namespace updraft {

AreaShape& AreaSweep::shape(size_t slot) {
    if (slot >= entries_.size()) {
        entries_.resize(slot + 1);
        placed_.resize(slot + 1);
    }
    return entries_[slot].shape;
}

void AreaSweep::place(size_t slot) {
    Entry& e = entries_[slot];
    e.bounds = e.shape.bounds();
    placed_[slot] = e.bounds.IsValid() ? 1 : 0;
}

void AreaSweep::sortPlaced() {
    swept_.clear();
    for (size_t slot = 0; slot < placed_.size(); ++slot) {
        if (placed_[slot] != 0) {
            swept_.push_back({entries_[slot].bounds, slot});
        }
    }
    std::sort(swept_.begin(), swept_.end(), [](const Swept& x, const Swept& y) {
        return x.bounds.lowerBound.x != y.bounds.lowerBound.x ? x.bounds.lowerBound.x < y.bounds.lowerBound.x
                                                              : x.slot < y.slot;
    });
}

bool AreaSweep::overlaps(size_t a, size_t b) const {
    const Entry& x = entries_[a];
    const Entry& y = entries_[b];
    if (AreaShape::apart(x.bounds, y.bounds)) {
        return false;
    }
    if (x.shape.holds(y.bounds) || y.shape.holds(x.bounds)) {
        return true;
    }
    return x.shape.overlaps(y.shape);
}

} // namespace updraft
