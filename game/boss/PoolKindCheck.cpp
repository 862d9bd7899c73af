/*
 * Checks that the pool holds the right template for each pooled kind that the screen makes use of.
 * A table pairs each kind with two tests: one finds its users, the other judges the template.
 * Users are sought in the world's own objects and in scratch copies of the pool's templates, since
 * a pooled hazard may itself carry a launcher or a cave. Kinds without a user are passed over.
 */
#include "game/boss/PoolKindCheck.h"

#include "game/boss/AlienBase.h"
#include "game/boss/Missile.h"
#include "game/boss/Rocket.h"
#include "game/boss/RocketLauncher.h"
#include "game/boss/SpaceshipBomb.h"
#include "game/boss/SpaceshipBombSpawner.h"
#include "game/hazards/BatCave.h"
#include "game/hazards/EnemyPhysics.h"
#include "game/hazards/Pool.h"
#include "game/hazards/PoolKinds.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <functional>
#include <string>

namespace updraft {

namespace {

struct Need {
    int kind;
    const char* holder; // what in the screen needs it
    std::string what;   // what the kind must hold
    // Tried on whole object trees, children included.
    std::function<bool(const WorldObject&)> usedBy;
    // Tried on the top object of the template's copy only, so a component on a child does not
    // satisfy it.
    std::function<bool(const WorldObject&)> holds;
};

template <class T>
bool has(const WorldObject& o) {
    return o.getComponent<T>() != nullptr;
}

bool hasCave(const WorldObject& o, bool left) {
    const BatCave* cave = o.getComponent<BatCave>();
    return cave != nullptr && cave->left == left;
}

// The number has to match as well as the component: a special bat whose queueNum names the other
// cave's kind is refused.
bool isBatOf(const WorldObject& o, int kind) {
    const EnemyPhysics* bat = o.getComponent<EnemyPhysics>();
    return bat != nullptr && bat->specialEnemy && bat->queueNum == kind;
}

const std::vector<Need>& needs() {
    // Built on the first call and shared by later ones.
    static const std::vector<Need> all{
        {PoolKinds::Rocket, "a RocketLauncher", "a Rocket", has<RocketLauncher>, has<Rocket>},
        {PoolKinds::Missile, "an AlienBase", "a Missile", has<AlienBase>, has<Missile>},
        {PoolKinds::SpaceshipBomb, "a SpaceshipBombSpawner", "a SpaceshipBomb", has<SpaceshipBombSpawner>,
         has<SpaceshipBomb>},
        {PoolKinds::LeftCaveBats, "a left BatCave",
         "a bat returning under " + std::to_string(PoolKinds::LeftCaveBats),
         [](const WorldObject& o) { return hasCave(o, true); },
         [](const WorldObject& o) { return isBatOf(o, PoolKinds::LeftCaveBats); }},
        {PoolKinds::RightCaveBats, "a right BatCave",
         "a bat returning under " + std::to_string(PoolKinds::RightCaveBats),
         [](const WorldObject& o) { return hasCave(o, false); },
         [](const WorldObject& o) { return isBatOf(o, PoolKinds::RightCaveBats); }},
    };
    return all;
}

// Depth first, starting with the object itself, and stops at the first match.
bool anyBelow(const WorldObject& o, const std::function<bool(const WorldObject&)>& test) {
    if (test(o)) {
        return true;
    }
    for (const WorldObject* c : o.children()) {
        if (anyBelow(*c, test)) {
            return true;
        }
    }
    return false;
}

bool screenHas(const World& world, const std::function<bool(const WorldObject&)>& test) {
    for (const WorldObject* r : world.roots()) {
        if (anyBelow(*r, test)) {
            return true;
        }
    }
    return false;
}

const Pool* findPool(const World& world) {
    for (const WorldObject* r : world.roots()) {
        if (const Pool* p = r->getComponentInChildren<Pool>()) {
            return p;
        }
    }
    return nullptr;
}

// Copies of the pool's templates, made in a world of their own, so that what they carry can be looked at.
class PoolCopies {
public:
    // A null template still takes a slot, so an index into copies_ stays equal to the kind:
    // templates A, null, B give a copy, nullptr, a copy, and kind(2) is still B.
    explicit PoolCopies(const Pool* pool) {
        scratch_.beginBatch();
        if (pool != nullptr) {
            for (TemplateRef tmpl : pool->templates) {
                copies_.push_back(tmpl != nullptr ? tmpl->build(scratch_, nullptr) : nullptr);
            }
        }
    }
    ~PoolCopies() {
        // The copies are destroyed inside the batch that the constructor opened; endBatch comes
        // last.
        for (WorldObject* r : scratch_.roots()) {
            scratch_.destroy(r);
        }
        scratch_.endBatch();
    }
    // copies_ points into this object's own scratch_, so a copied PoolCopies would point into
    // another's world.
    PoolCopies(const PoolCopies&) = delete;
    PoolCopies& operator=(const PoolCopies&) = delete;

    // A kind past the end of the list reads as null, just like an empty slot, and so becomes a
    // problem message.
    const WorldObject* kind(size_t k) const { return k < copies_.size() ? copies_[k] : nullptr; }
    bool anyCarries(const std::function<bool(const WorldObject&)>& test) const {
        for (const WorldObject* c : copies_) {
            if (c != nullptr && anyBelow(*c, test)) {
                return true;
            }
        }
        return false;
    }

private:
    World scratch_;
    std::vector<WorldObject*> copies_;
};

} // namespace

std::vector<std::string> poolKindProblems(World& world) {
    std::vector<std::string> problems;
    const Pool* pool = findPool(world);
    // With no pool in the world there are no copies, and each kind that the screen uses is
    // reported.
    const PoolCopies copies(pool);
    for (const Need& need : needs()) {
        if (!screenHas(world, need.usedBy) && !copies.anyCarries(need.usedBy)) {
            continue;
        }
        const WorldObject* held = copies.kind(static_cast<size_t>(need.kind));
        if (held == nullptr || !need.holds(*held)) {
            problems.push_back("Pool.templates[" + std::to_string(need.kind) + "] must hold " + need.what +
                               " for " + need.holder);
        }
    }
    return problems;
}

} // namespace updraft
