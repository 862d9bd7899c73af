/*
 * Turns overlaps between live areas into begin and end calls by comparing two sorted pair lists:
 * touching_, kept from the last pass, and found_, built afresh from the sweep. An area's slot
 * indexes areas_, livePlace_ and the sweep alike, so the three grow together. Handlers run only
 * while events go out, or when an area leaves, and may themselves remove areas. Such removals
 * therefore blank pairs in place instead of erasing them, which keeps the event indices valid; the
 * next pass drops the blanks.
 */
#include "platform/physics/ContactSystem.h"

#include "platform/physics/AreaSweep.h"
#include "platform/physics/TriggerArea.h"
#include "platform/world/WorldObject.h"

#include <algorithm>
#include <utility>

namespace updraft {

namespace {
bool related(const TriggerArea& x, const TriggerArea& y) {
    const WorldObject& a = x.object();
    const WorldObject& b = y.object();
    return &a == &b || a.isDescendantOf(b) || b.isDescendantOf(a);
}
} // namespace

ContactSystem::ContactSystem() : areaSweep_(std::make_unique<AreaSweep>()) {
    if (current_ == nullptr) {
        current_ = this;
    }
    // Room for more pairs than a busy level ever has at once, so that the pass does not grow in play.
    constexpr size_t kPairs = 256;
    for (std::vector<Pair>* pairs : {&touching_, &found_, &merged_, &ended_}) {
        pairs->reserve(kPairs);
    }
    // A pair can both end and begin in one pass, hence two events for each.
    events_.reserve(2 * kPairs);
}

ContactSystem::~ContactSystem() {
    // Areas may outlive the system; clearing their pointer keeps their destructors from calling
    // into it. Null entries are freed slots.
    for (TriggerArea* area : areas_) {
        if (area != nullptr) {
            area->system_ = nullptr;
        }
    }
    if (current_ == this) {
        current_ = nullptr;
    }
}

size_t ContactSystem::touchingPairs() const {
    return static_cast<size_t>(
        std::count_if(touching_.begin(), touching_.end(), [](const Pair& p) { return p.a.area != nullptr; }));
}

// ---- areas joining and leaving ----

void ContactSystem::add(TriggerArea& area) {
    size_t slot = areas_.size();
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
        areas_[slot] = &area;
    } else {
        areas_.push_back(&area);
        livePlace_.push_back(kNotLive);
        // Every area can be live at once, so this room lets liveChanged() append without
        // allocating.
        liveSlots_.reserve(areas_.capacity());
        areaSweep_->setSlots(areas_.size());
    }
    area.system_ = this;
    area.slot_ = slot;
    liveChanged(area);
}

void ContactSystem::liveChanged(const TriggerArea& area) {
    const size_t slot = area.slot_;
    if (area.isLive() && livePlace_[slot] == kNotLive) {
        livePlace_[slot] = liveSlots_.size();
        liveSlots_.push_back(slot);
    } else if (!area.isLive()) {
        notLive(slot);
    }
}

// Removes in constant time by moving the last entry into the gap. With liveSlots_ {4, 7, 9},
// removing slot 7 moves 9 to place 1 and leaves {4, 9}.
void ContactSystem::notLive(size_t slot) {
    areaSweep_->remove(slot);
    const size_t place = livePlace_[slot];
    if (place == kNotLive) {
        return;
    }
    liveSlots_[place] = liveSlots_.back();
    livePlace_[liveSlots_[place]] = place;
    liveSlots_.pop_back();
    // Must come after the move: when the slot is itself the last entry, the line that updates the
    // moved slot's place has just written its old place back.
    livePlace_[slot] = kNotLive;
}

// Runs from the area's destructor, so no pair in either list may keep a pointer to it. Nobody is
// told here; areaLeaving() does the telling.
void ContactSystem::remove(TriggerArea& area) {
    notLive(area.slot_);
    areas_[area.slot_] = nullptr;
    freeSlots_.push_back(area.slot_);
    area.system_ = nullptr;
    endPairsWith(area, touching_, false);
    endPairsWith(area, ended_, false);
}

void ContactSystem::areaLeaving(TriggerArea& area) {
    endPairsWith(area, touching_, true);
    // During dispatch a pair may still be waiting here for its end event.
    endPairsWith(area, ended_, true);
}

void ContactSystem::endPairsWith(const TriggerArea& area, std::vector<Pair>& pairs, bool tellOther) {
    for (size_t i = 0; i < pairs.size(); ++i) {
        Pair& p = pairs[i];
        if (p.a.area != &area && p.b.area != &area) {
            continue;
        }
        // Copied before the pair is blanked. Blanking comes before the call so that a handler
        // removing more areas finds this pair already ended and cannot have it told twice.
        Side other = p.a.area == &area ? p.b : p.a;
        p.a.area = nullptr;
        p.b.area = nullptr;
        if (tellOther && other.told && stillThere(other)) {
            tell(other.area->object(), area.object(), false);
        }
    }
}

// ---- the pass ----

void ContactSystem::onContacts(World& /*world*/) {
    endPairsOfGoneAreas();
    placeAreas();
    findOverlaps();
    mergePairs();
    dispatch();
}

// Compacts touching_ in place, which keeps its serial order for mergePairs(). An area switched off
// and on since the last pass also lands in ended_; if it still overlaps, the pair is found again
// and gets an end, then a begin.
void ContactSystem::endPairsOfGoneAreas() {
    ended_.clear();
    events_.clear();
    size_t keep = 0;
    for (const Pair& p : touching_) {
        if (p.a.area == nullptr) {
            continue;
        }
        if (stillThere(p.a) && stillThere(p.b)) {
            touching_[keep++] = p;
        } else {
            ended_.push_back(p);
        }
    }
    touching_.erase(touching_.begin() + static_cast<std::ptrdiff_t>(keep), touching_.end());
}

void ContactSystem::placeAreas() {
    for (size_t slot : liveSlots_) {
        areas_[slot]->worldShape(areaSweep_->shape(slot));
        areaSweep_->place(slot);
    }
}

void ContactSystem::findOverlaps() {
    found_.clear();
    areaSweep_->forEachNearPair([&](size_t older, size_t newer) {
        // Slots are reused, so a lower slot need not mean an older area; the serial number decides
        // which becomes side a.
        if (areas_[newer]->serialNumber() < areas_[older]->serialNumber()) {
            std::swap(older, newer);
        }
        TriggerArea& a = *areas_[older];
        TriggerArea& b = *areas_[newer];
        if (related(a, b) || !areaSweep_->overlaps(older, newer)) {
            return;
        }
        found_.push_back({sideOf(a), sideOf(b)});
    });
    // The sweep reports pairs in no set order, while mergePairs() needs both lists sorted by the
    // same rule.
    std::sort(found_.begin(), found_.end(), before);
}

// Walks both sorted lists side by side. With touching_ {(1,2), (3,5)} and found_ {(1,2), (2,4)},
// the pair (1,2) is carried over silently, (2,4) begins with index 1, and (3,5) goes to ended_.
void ContactSystem::mergePairs() {
    merged_.clear();
    size_t i = 0;
    size_t j = 0;
    while (i < touching_.size() || j < found_.size()) {
        if (j == found_.size() || (i < touching_.size() && before(touching_[i], found_[j]))) {
            ended_.push_back(touching_[i++]);
        } else if (i == touching_.size() || before(found_[j], touching_[i])) {
            merged_.push_back(found_[j++]);
            const Pair& p = merged_.back();
            events_.push_back({p.a.serial, p.b.serial, true, merged_.size() - 1});
        } else {
            // The old pair is kept, not the found one, because its told flags record who heard the
            // begin.
            merged_.push_back(touching_[i++]);
            ++j;
        }
    }
    // Begin events hold positions in merged_, which from here on are positions in touching_.
    touching_.swap(merged_);
    for (size_t k = 0; k < ended_.size(); ++k) {
        events_.push_back({ended_[k].a.serial, ended_[k].b.serial, false, k});
    }
    // Needed because ended_ holds pairs from two sources, gone areas first and lost overlaps after
    // them.
    std::sort(events_.begin(), events_.end(), [](const Event& x, const Event& y) {
        if (x.serialA != y.serialA) {
            return x.serialA < y.serialA;
        }
        if (x.serialB != y.serialB) {
            return x.serialB < y.serialB;
        }
        return !x.begin && y.begin;
    });
}

void ContactSystem::dispatch() {
    for (const Event& e : events_) {
        if (e.begin) {
            dispatchBegin(touching_[e.index]);
        } else {
            dispatchEnd(ended_[e.index]);
        }
    }
    ended_.clear();
    events_.clear();
}

void ContactSystem::dispatchEnd(Pair& p) {
    if (p.a.area != nullptr && p.b.area != nullptr && p.a.told && stillThere(p.a)) {
        // Cleared before the call: if the handler destroys the other object, endPairsWith() comes
        // across this pair again and must not tell this side a second time.
        p.a.told = false;
        tell(p.a.area->object(), p.b.area->object(), false);
    }
    // The first handler may have blanked the pair, so both pointers are checked again.
    if (p.a.area != nullptr && p.b.area != nullptr && p.b.told && stillThere(p.b)) {
        p.b.told = false;
        tell(p.b.area->object(), p.a.area->object(), false);
    }
}

// Each side hears the begin while it is still there and the other object was active when this pair's
// turn came: an area switched off, or an object deactivated, by the first side's handler (a balloon
// hiding its hit area, an enemy parking itself as it hits the thorns) does not keep the news from the
// second side; an object deactivated before its pair's turn is news to no one.
void ContactSystem::dispatchBegin(Pair& p) {
    if (p.a.area == nullptr || p.b.area == nullptr) {
        return;
    }
    // Read before side a's handler runs, since that handler may deactivate its own object.
    const bool aActive = objectStillActive(p.a);
    if (stillThere(p.a) && objectStillActive(p.b)) {
        // Set before the call, so that if the handler destroys the other object, this side still
        // hears the end.
        p.a.told = true;
        tell(p.a.area->object(), p.b.area->object(), true);
    }
    // Both sides are blanked together, so this check covers p.a.area as well.
    if (p.b.area != nullptr && stillThere(p.b) && aActive) {
        p.b.told = true;
        tell(p.b.area->object(), p.a.area->object(), true);
    }
}

// ---- helpers ----

ContactSystem::Side ContactSystem::sideOf(TriggerArea& area) {
    return {&area, area.serialNumber(), area.deactivations_, false};
}

// Needs a non-null area. The stored count must match the area's present one, so an area that was
// off for a moment fails even though it is live again.
bool ContactSystem::stillThere(const Side& side) {
    // A world being torn down marks its objects destroyed without deactivating them first.
    return side.area->isLive() && !side.area->object().destroyed() &&
           side.area->deactivations_ == side.deactivations;
}

bool ContactSystem::objectStillActive(const Side& side) {
    const WorldObject& o = side.area->object();
    return o.activeInHierarchy() && !o.destroyed();
}

// Orders by side a's serial, then side b's: (2,9) comes before (3,4).
bool ContactSystem::before(const Pair& x, const Pair& y) {
    return x.a.serial != y.a.serial ? x.a.serial < y.a.serial : x.b.serial < y.b.serial;
}

void ContactSystem::tell(WorldObject& receiver, WorldObject& other, bool begin) {
    const auto& components = receiver.components();
    // Components added by a handler hear of the next contact, not of this one.
    size_t count = components.size();
    // Goes by index because a handler that adds components may make the list reallocate, which
    // would invalidate iterators.
    for (size_t i = 0; i < count; ++i) {
        Component& c = *components[i];
        if (!c.isLive()) {
            continue;
        }
        if (begin) {
            c.onBeginTouch(other);
        } else {
            c.onEndTouch(other);
        }
    }
}

} // namespace updraft
