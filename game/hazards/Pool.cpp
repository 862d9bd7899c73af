/*
 * Keeps inactive objects in one queue per kind and lends them out, so that most requests need no
 * new object. The kind number is the index into templates, the key of poolDictionary and the index
 * into built_. onFirstFrame creates the queues and fills them; after that objects leave through
 * GetPooledObject and come back through ReturnPooledObjectToQueue. queueOf is the common lookup,
 * and it reports a kind without a queue once.
 */
#include "game/hazards/Pool.h"

#include "game/hazards/PoolKinds.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/SoundIds.h"
#include "platform/core/Random.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <iostream>

namespace updraft {

namespace {

constexpr int kInitialFill = 6;

} // namespace

void Pool::onCreated() {
    poolDictionary.clear();
    stackPosition = Vec3{9999.0f, 9999.0f, 0.0f};
    myWait = 0.1f;
    registerInstance();
}

void Pool::onFirstFrame() {
    // Sized before the fill, because AddPooledObjetcToQueue counts each copy there by kind.
    built_.assign(templates.size(), 0);
    // A kind whose template is missing gets no queue, so every request for it is reported.
    for (size_t k = 0; k < templates.size(); ++k) {
        if (templates[k] != nullptr) {
            poolDictionary[static_cast<int>(k)] = {};
        }
    }
    Initialization();
}

void Pool::Initialization() {
    for (size_t k = 0; k < templates.size(); ++k) {
        if (templates[k] != nullptr) {
            AddPooledObjetcToQueue(static_cast<int>(k), kInitialFill);
        }
    }
}

void Pool::AddPooledObjetcToQueue(int tagNumber, int count) {
    RingQueue<WorldObject*>* queue = queueOf(tagNumber);
    if (queue == nullptr) {
        return;
    }
    // A queue is created just for kinds with a template, so finding the queue first is what allows
    // this dereference.
    const Template& tmpl = *templates[static_cast<size_t>(tagNumber)];
    for (int n = 0; n < count; ++n) {
        WorldObject* copy = world().instantiate(tmpl, stackPosition, 0.0f);
        if (copy == nullptr) {
            // Copies made before the failure stay in the queue, so a partly filled kind can still
            // be used.
            reportUnbuilt(tagNumber, tmpl);
            return;
        }
        copy->setActive(false);
        // The queue grows with the kind, so that giving every object back never needs more room.
        queue->reserve(++built_[static_cast<size_t>(tagNumber)]);
        queue->push_back(copy);
    }
}

// An empty queue grows by one: with the first six objects out, the seventh request builds another.
// The second check covers a copy that could not be built. The pool keeps no pointer to an object
// it hands out, so the taker must see that it comes back.
WorldObject* Pool::GetPooledObject(int tagNumber) {
    RingQueue<WorldObject*>* queue = queueOf(tagNumber);
    if (queue == nullptr) {
        return nullptr;
    }
    if (queue->empty()) {
        AddPooledObjetcToQueue(tagNumber, 1);
    }
    if (queue->empty()) {
        return nullptr;
    }
    WorldObject* front = queue->front();
    queue->pop_front();
    return front;
}

WorldObject* Pool::SpawnPooledObjectReturn(int tagNumber, Vec3 position) {
    WorldObject* pooled = GetPooledObject(tagNumber);
    if (pooled == nullptr) {
        return nullptr;
    }
    // Moved before it is switched on, so it does not become active at the parking position.
    pooled->setPosition(position);
    pooled->setActive(true);
    return pooled;
}

void Pool::SpawnPooledObject(int tagNumber, Vec3 position) {
    if (SpawnPooledObjectReturn(tagNumber, position) == nullptr) {
        return;
    }
    // A screen need not carry an audio manager; the one that lives on came with an earlier screen.
    if (tagNumber == PoolKinds::Explosion && AudioManager::instance != nullptr) {
        AudioManager::instance->PlaySound(
            Random::range(SoundIds::FirstExplosion, SoundIds::LastExplosion + 1));
    }
}

// Return an object once and under the kind it was taken from. A second return would put it in the
// queue twice and hand it to two takers.
void Pool::ReturnPooledObjectToQueue(int tagNumber, WorldObject* pooledObject, bool explosion) {
    RingQueue<WorldObject*>* queue = queueOf(tagNumber);
    if (queue == nullptr || pooledObject == nullptr) {
        return;
    }
    if (explosion) {
        // The explosion has to come before the move below, which replaces the position it is
        // placed at.
        SpawnPooledObject(PoolKinds::Explosion, pooledObject->position());
    }
    pooledObject->setActive(false);
    pooledObject->setPosition(stackPosition);
    queue->push_back(pooledObject);
}

void Pool::SpawnGemReward(int count, Vec3 position) {
    startRoutine(GemReward(count, position));
}

// The parameters are taken by value, so they outlive the caller during the waits. A count of 8
// with myWait at 0.1 spreads the diamonds over about 0.7 s; zero or less spawns none.
Routine Pool::GemReward(int count, Vec3 position) {
    for (int i = 0; i < count; ++i) {
        SpawnPooledObject(PoolKinds::GemReward, position);
        co_await wait(myWait);
    }
}

std::vector<int> Pool::parkedCounts() const {
    // The map is ordered by key, so its last entry gives the highest kind and with it the length.
    // Kinds without a queue keep the initial 0.
    std::vector<int> counts(poolDictionary.empty() ? 0
                                                   : static_cast<size_t>(poolDictionary.rbegin()->first) + 1);
    for (const auto& [kind, queue] : poolDictionary) {
        counts[static_cast<size_t>(kind)] = static_cast<int>(queue.size());
    }
    return counts;
}

RingQueue<WorldObject*>* Pool::queueOf(int tagNumber) {
    auto it = poolDictionary.find(tagNumber);
    if (it != poolDictionary.end()) {
        return &it->second;
    }
    reportMissing(tagNumber);
    return nullptr;
}

void Pool::reportMissing(int tagNumber) {
    // insert reports false for a kind already in the set, which keeps a request repeated each
    // frame from flooding the log.
    if (!reported_.insert(tagNumber).second) {
        return;
    }
    const bool listed = tagNumber >= 0 && static_cast<size_t>(tagNumber) < templates.size() &&
                        templates[static_cast<size_t>(tagNumber)] != nullptr;
    std::cerr << "Pool on screen " << world().screen() << ": kind " << tagNumber
              << (listed ? " was asked for before the pool's first frame\n" : " has no template\n");
}

void Pool::reportUnbuilt(int tagNumber, const Template& tmpl) {
    // Shares its set with reportMissing, so a kind gets one message in total, whichever problem
    // comes first.
    if (reported_.insert(tagNumber).second) {
        std::cerr << "Pool on screen " << world().screen() << ": kind " << tagNumber << " (template '"
                  << tmpl.name() << "') made no object\n";
    }
}

} // namespace updraft
