#include "platform/physics/AreaTree.h"

#include <vector>

namespace updraft {

namespace {
// The tree grows a moved proxy's box along its motion to save re-insertions; a jump (an object taken
// from far away) is not motion, and growing along it would make one huge box.
constexpr float kMaxPredictedMotion = 0.5f;

// Bounds at least this big each way (the play area is 7.2 by 12.8) make an area wide.
constexpr float kWideExtent = 5.0f;

bool isWide(const b2AABB& bounds) {
    b2Vec2 extent = bounds.upperBound - bounds.lowerBound;
    return extent.x >= kWideExtent && extent.y >= kWideExtent;
}

b2Vec2 motion(const b2AABB& from, const b2AABB& to) {
    b2Vec2 d = to.GetCenter() - from.GetCenter();
    float length = d.Length();
    return length > kMaxPredictedMotion ? b2Vec2_zero : d;
}
} // namespace

AreaShape& AreaTree::shape(size_t slot) {
    if (slot >= entries_.size()) {
        entries_.resize(slot + 1);
    }
    return entries_[slot].shape;
}

void AreaTree::place(size_t slot) {
    Entry& e = entries_[slot];
    b2AABB bounds = e.shape.bounds();
    if (!bounds.IsValid()) {
        remove(slot);
        return;
    }
    if (isWide(bounds)) {
        if (!e.wide) {
            remove(slot);
            e.wide = true;
            wideSlots_.push_back(slot);
        }
    } else {
        if (e.wide) {
            unplace(slot);
        }
        if (e.proxy == b2_nullNode) {
            e.proxy = tree_.CreateProxy(bounds, reinterpret_cast<void*>(static_cast<uintptr_t>(slot)));
        } else {
            tree_.MoveProxy(e.proxy, bounds, motion(e.bounds, bounds));
        }
    }
    e.bounds = bounds;
}

void AreaTree::unplace(size_t slot) {
    Entry& e = entries_[slot];
    if (e.wide) {
        e.wide = false;
        std::erase(wideSlots_, slot);
        return;
    }
    tree_.DestroyProxy(e.proxy);
    e.proxy = b2_nullNode;
}

bool AreaTree::overlaps(size_t a, size_t b) const {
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
