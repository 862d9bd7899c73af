/*
 * Gives a test a world together with the global state the game code reaches through statics:
 * clock, preferences and services. The constructor installs them and the destructor takes them
 * down again, so two of these must not be alive at once. Tests fill `prefs` and `build`, load a
 * screen or create objects directly, and then advance by frames.
 */
#pragma once

#include "game/services/GPS_Manager.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/services/HeadlessHost.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/LocalRatePrompt.h"
#include "platform/services/ServiceSet.h"
#include "platform/services/Services.h"
#include "platform/world/Input.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <functional>
#include <memory>
#include <vector>

namespace updraft::test {

// A start of the app with an in-memory saved progress and the local outside services; every screen is
// built by `build`, given the world and the screen's index.
class ServiceWorld {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    ServiceWorld() {
        Time::reset();
        PrefStore::setCurrent(&prefs);
        GPS_Manager::loggedIn = false;
        auto hostPtr = std::make_unique<HeadlessHost>();
        // The service set takes ownership; this plain pointer is valid only until
        // Services::reset().
        host = hostPtr.get();
        Services::install(ServiceSet::local(":memory:", std::move(hostPtr)));
        world.setScreenLoader([this](World& w, int index) {
            loads.push_back(index);
            if (build) {
                build(w, index);
            }
            return true;
        });
    }
    // The screen goes first: its components may still save progress as they are destroyed.
    ~ServiceWorld() {
        world.setScreenLoader({});
        // Iterates over a copy, so destroying a root cannot disturb the loop.
        const std::vector<WorldObject*> roots = world.roots();
        for (WorldObject* root : roots) {
            world.destroy(root);
        }
        world.flushDestroyed();
        Services::reset();
        PrefStore::setCurrent(nullptr);
        Time::reset();
    }
    // The screen loader captures `this`, and a copy would leave it pointing at the first object.
    ServiceWorld(const ServiceWorld&) = delete;
    ServiceWorld& operator=(const ServiceWorld&) = delete;

    void load(int screen) { world.loadScreenNow(screen); }
    void frames(int n, InputFrame input = {}) {
        for (int i = 0; i < n; ++i) {
            // Services run before the world, so what they deliver is there for the components in
            // the same frame.
            Services::update(kDt);
            world.frame(kDt, input);
        }
    }
    // Rounds to the nearest frame: 1.1 s gives 66.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    void back() {
        InputFrame input;
        input.backWentDown = true;
        frames(1, input);
    }

    // The cast to a reference throws std::bad_cast if another implementation is installed.
    LocalGameServices& gameServices() { return dynamic_cast<LocalGameServices&>(Services::gameServices()); }
    LocalRatePrompt& ratePrompt() { return dynamic_cast<LocalRatePrompt&>(Services::ratePrompt()); }
    bool unlocked(const std::string& id) {
        for (const auto& a : gameServices().unlockedAchievements()) {
            if (a.id == id) {
                return true;
            }
        }
        return false;
    }

    MemoryPrefStore prefs;
    World world;
    HeadlessHost* host = nullptr;
    std::vector<int> loads;
    std::function<void(World&, int)> build;
};

} // namespace updraft::test
