#pragma once

#include "game/hazards/Pool.h"
#include "game/presentation/AudioManager.h"
#include "platform/core/Random.h"
#include "platform/media/AudioClips.h"
#include "platform/media/SoundSource.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/world/Component.h"
#include "platform/world/Template.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace updraft::test {

inline constexpr float kPoolDt = 1.0f / 60.0f;
// Where the pool parks what it holds.
inline constexpr Vec3 kParking{9999.0f, 9999.0f, 0.0f};

// A template made in code: one object named after the template, given its components by `setup`.
class MadeTemplate : public Template {
public:
    using Setup = std::function<void(WorldObject&)>;
    MadeTemplate(std::string name, Setup setup) : name_(std::move(name)), setup_(std::move(setup)) {}
    const std::string& name() const override { return name_; }
    WorldObject* build(World& world, WorldObject* parent) const override {
        WorldObject* o = world.createObject(name_, parent);
        if (setup_) {
            setup_(*o);
        }
        return o;
    }

private:
    std::string name_;
    Setup setup_;
};

// Notes the game time of every activation of its object into a shared list.
class ActivationClock : public Component {
public:
    explicit ActivationClock(std::vector<double>* times) : times_(times) {}
    void onActivated() override { times_->push_back(Time::time()); }

private:
    std::vector<double>* times_;
};

// A level in miniature: a sound manager with the ten numbered sounds and a pool whose kinds are plain
// objects named "Kind<k>" unless a test gives a kind its own template before start().
class PoolWorld {
public:
    static constexpr int kSounds = 10;

    explicit PoolWorld(int kinds) {
        Time::reset();
        Random::seed(7);
        PrefStore::setCurrent(&prefs);
        AudioClips::add("test/pool-tone", std::vector<float>(48000, 0.1f), 48000, 1);
        buildAudio();
        for (int k = 0; k < kinds; ++k) {
            setKind(k, {});
        }
    }
    ~PoolWorld() {
        AudioClips::remove("test/pool-tone");
        PrefStore::setCurrent(nullptr);
        Time::reset();
    }
    PoolWorld(const PoolWorld&) = delete;
    PoolWorld& operator=(const PoolWorld&) = delete;

    static std::string kindName(int k) { return "Kind" + std::to_string(k); }

    void setKind(int k, MadeTemplate::Setup setup) {
        if (templates.size() <= static_cast<size_t>(k)) {
            templates.resize(static_cast<size_t>(k) + 1);
        }
        templates[static_cast<size_t>(k)] = std::make_unique<MadeTemplate>(kindName(k), std::move(setup));
    }
    void removeKind(int k) { templates[static_cast<size_t>(k)].reset(); }

    // Makes the pool and runs its first frame, which fills the queues.
    Pool& start() {
        pool = world.createObject("Pool")->addComponent<Pool>();
        for (const auto& t : templates) {
            pool->templates.push_back(t.get());
        }
        frame();
        return *pool;
    }

    void frame(float dt = kPoolDt) { world.frame(dt, {}); }
    void frames(int n, float dt = kPoolDt) {
        for (int i = 0; i < n; ++i) {
            frame(dt);
        }
    }

    RingQueue<WorldObject*>& queue(int k) { return pool->poolDictionary.at(k); }

    // Another object carrying `tag`, to touch the object under test with.
    WorldObject& tagged(const std::string& tag) {
        WorldObject* o = world.createObject("Other" + tag);
        o->setTag(tag);
        return *o;
    }
    static bool parked(const WorldObject& o) { return !o.activeSelf() && o.position() == kParking; }

    // The copies of a kind that are out of the pool.
    std::vector<WorldObject*> active(int k) const {
        std::vector<WorldObject*> out;
        for (WorldObject* o : world.roots()) {
            if (o->name() == kindName(k) && o->activeSelf()) {
                out.push_back(o);
            }
        }
        return out;
    }

    // The numbers of the sounds playing now; silence() stops them all.
    std::vector<int> playing() const {
        std::vector<int> out;
        for (int n = 0; n < kSounds; ++n) {
            if (audio->sounds[static_cast<size_t>(n)]->isPlaying()) {
                out.push_back(n);
            }
        }
        return out;
    }
    void silence() {
        for (SoundSource* s : audio->sounds) {
            s->Stop();
        }
    }

    MemoryPrefStore prefs;
    World world;
    std::vector<std::unique_ptr<MadeTemplate>> templates;
    AudioManager* audio = nullptr;
    Pool* pool = nullptr;

private:
    void buildAudio() {
        WorldObject* root = world.createObject("AudioManager");
        audio = root->addComponent<AudioManager>();
        for (int n = 0; n < kSounds; ++n) {
            auto* s = world.createObject("Sound" + std::to_string(n), root)->addComponent<SoundSource>();
            s->clip = {"test/pool-tone"};
            audio->sounds.push_back(s);
        }
    }
};

} // namespace updraft::test
