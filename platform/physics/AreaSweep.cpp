#include "platform/physics/AreaSweep.h"

namespace updraft {

void AreaSweep::setSlots(size_t count) {
    entries_.resize(count);
    placed_.resize(count);
    listed_.resize(count);
    swept_.reserve(entries_.capacity());
}

void AreaSweep::place(size_t slot) {
    Entry& e = entries_[slot];
    e.bounds = e.shape.bounds();
    placed_[slot] = e.bounds.IsValid() ? 1 : 0;
    if (placed_[slot] != 0 && listed_[slot] == 0) {
        listed_[slot] = 1;
        swept_.push_back({e.bounds, slot});
    }
}

// Last pass's order, less the slots taken out since and with the newly placed ones after it (place()
// lists them): areas move little from one pass to the next, so an insertion sort finds the list nearly
// in order.
void AreaSweep::sortPlaced() {
    size_t keep = 0;
    for (const Swept& s : swept_) {
        if (placed_[s.slot] != 0) {
            swept_[keep++] = {entries_[s.slot].bounds, s.slot};
        } else {
            listed_[s.slot] = 0;
        }
    }
    swept_.resize(keep);
    insertionSort();
}

void AreaSweep::insertionSort() {
    for (size_t i = 1; i < swept_.size(); ++i) {
        const Swept s = swept_[i];
        size_t j = i;
        for (; j > 0 && sweptBefore(s, swept_[j - 1]); --j) {
            swept_[j] = swept_[j - 1];
        }
        swept_[j] = s;
    }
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
