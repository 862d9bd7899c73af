#pragma once

#include "platform/world/WorldSystem.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace updraft {

class AreaSweep;
class TriggerArea;
class WorldObject;

// The contact pass of a world (frame step 6). Every pass it finds which live trigger areas overlap and
// tells the components of their objects about pairs that began or stopped touching:
// 1. a pair with an area that is no longer live (disabled, its object deactivated or destroyed, or
//    deactivated at any moment since the last pass) ends: the side that stays is told "stops touching",
//    the side that went away is told nothing;
// 2. the live areas are placed and swept by their bounds (AreaSweep);
// 3. areas near each other are tested exactly; a new overlap begins on both sides, a lost one ends on
//    both. Two areas on one object, or on an object and one of its descendants, never touch.
// 4. Events go out ordered by the pair's creation serials (the older area's side first; for one pair an
//    end before a begin). Just before each event the receiving area must not have been deactivated since
//    the pass began, nor for a begin the other area; such an event is dropped and the pair ends on the
//    next pass. A side only ever hears "stops touching" after it heard "begins touching".
// Each event goes to every live component of the receiving object, which is told the other object.
// Pairs are per pair of areas: an object with two areas touching one other area hears of both.
//
// An area whose object is removed before another pass could end its pairs (a screen change, a flush)
// ends them as it goes: the side that stays is told then.
class ContactSystem : public WorldSystem {
public:
    // The first system made becomes the current one, as the first world does.
    ContactSystem();
    ContactSystem(const ContactSystem&) = delete;
    ContactSystem& operator=(const ContactSystem&) = delete;
    ~ContactSystem() override;

    static ContactSystem* current() { return current_; }

    void onContacts(World& world) override;

    // Pairs of areas touching after the last pass.
    size_t touchingPairs() const;

private:
    friend class TriggerArea;

    struct Side {
        TriggerArea* area;
        uint64_t serial;
        uint32_t deactivations;
        bool told;
    };
    // Side a is the older area. A pair with a null area was ended by an area going away.
    struct Pair {
        Side a;
        Side b;
    };
    struct Event {
        uint64_t serialA;
        uint64_t serialB;
        bool begin;
        size_t index;
    };

    void add(TriggerArea& area);
    void remove(TriggerArea& area);
    // The area went live or stopped being live; one that stopped leaves the sweep at once, so that the
    // pass has only the live areas to place.
    void liveChanged(const TriggerArea& area);
    void notLive(size_t slot);
    void areaLeaving(TriggerArea& area);

    void endPairsOfGoneAreas();
    void placeAreas();
    void findOverlaps();
    void mergePairs();
    void dispatch();
    void dispatchEnd(Pair& pair);
    void dispatchBegin(Pair& pair);
    void endPairsWith(const TriggerArea& area, std::vector<Pair>& pairs, bool tell);

    static Side sideOf(TriggerArea& area);
    static bool stillThere(const Side& side);
    // The side's object is still active (its area may have been switched off).
    static bool objectStillActive(const Side& side);
    static bool before(const Pair& x, const Pair& y);
    static void tell(WorldObject& receiver, WorldObject& other, bool begin);

    static inline ContactSystem* current_ = nullptr;

    std::unique_ptr<AreaSweep> areaSweep_;
    std::vector<TriggerArea*> areas_;
    // The slots of the live areas, in no set order, and for each slot its place in that list: most
    // slots hold the areas of parked pool objects, which the pass does not even walk past.
    std::vector<size_t> liveSlots_;
    std::vector<size_t> livePlace_;
    static constexpr size_t kNotLive = SIZE_MAX;
    std::vector<size_t> freeSlots_;
    // Sorted by the serials of their areas.
    std::vector<Pair> touching_;
    std::vector<Pair> found_;
    std::vector<Pair> merged_;
    std::vector<Pair> ended_;
    std::vector<Event> events_;
};

} // namespace updraft
