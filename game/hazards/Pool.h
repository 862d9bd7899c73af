#pragma once

#include "platform/core/RingQueue.h"
#include "platform/core/Vec3.h"
#include "platform/world/Component.h"
#include "platform/world/SingleInstance.h"
#include "platform/world/Template.h"

#include <map>
#include <set>
#include <vector>

namespace updraft {

class WorldObject;

// The level's recycling store: every object that comes into play many times is taken from a queue of
// its kind (the index of its template) and given back to it, never created or destroyed during play.
class Pool : public Component, public SingleInstance<Pool> {
public:
    Vec3 stackPosition{9999.0f, 9999.0f, 0.0f};
    std::vector<TemplateRef> templates;
    std::map<int, RingQueue<WorldObject*>> poolDictionary;
    float myWait = 0.1f;

    void onCreated() override;
    void onFirstFrame() override;

    void SpawnPooledObject(int tagNumber, Vec3 position);
    WorldObject* SpawnPooledObjectReturn(int tagNumber, Vec3 position);
    void ReturnPooledObjectToQueue(int tagNumber, WorldObject* pooledObject, bool explosion);
    void SpawnGemReward(int count, Vec3 position);
    WorldObject* GetPooledObject(int tagNumber);
    void AddPooledObjetcToQueue(int tagNumber, int count);
    void Initialization();

    // Objects parked in each kind's queue, indexed by kind (kinds without a queue count 0).
    std::vector<int> parkedCounts() const;

private:
    Routine GemReward(int count, Vec3 position);
    // The kind's queue, or null after reporting (once per kind) that the level cannot serve it.
    RingQueue<WorldObject*>* queueOf(int tagNumber);
    void reportMissing(int tagNumber);
    void reportUnbuilt(int tagNumber, const Template& tmpl);

    std::set<int> reported_;
    // Objects built of each kind, parked or in play: the most its queue can ever hold.
    std::vector<size_t> built_;
};

} // namespace updraft
