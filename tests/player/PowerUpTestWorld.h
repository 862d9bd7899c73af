#pragma once

#include "CollisionsTestWorld.h"
#include "game/hazards/ItemSpawner.h"
#include "game/hazards/Pool.h"
#include "game/player/Shield.h"
#include "game/player/ShieldTimer.h"
#include "game/player/Thorn.h"
#include "game/player/Thorns.h"
#include "game/player/ThornsCollision.h"
#include "platform/media/Image.h"

#include <memory>
#include <string>
#include <vector>

namespace updraft::test {

constexpr int kSparkleKind = 10;
constexpr int kShieldKind = 14;
constexpr int kThornKind = 15;

// A pool kind: an empty object named after the kind, or the shield or thorns item with its trigger area.
class PowerUpKind : public Template {
public:
    explicit PowerUpKind(int kind) : kind_(kind), name_("Kind" + std::to_string(kind)) {}
    const std::string& name() const override { return name_; }
    WorldObject* build(World& world, WorldObject* parent) const override {
        WorldObject* o = world.createObject(name_, parent);
        if (kind_ == kShieldKind) {
            o->addComponent<Shield>();
        } else if (kind_ == kThornKind) {
            o->addComponent<Thorn>();
        }
        if (kind_ == kShieldKind || kind_ == kThornKind) {
            o->addComponent<CircleArea>()->radius = 0.3f;
        }
        return o;
    }

private:
    int kind_;
    std::string name_;
};

struct PowerUpOptions {
    int shieldLvl = 1;
    int thornsEndurance = 3;
};

// The balloon's run with the pool of every kind up to the thorns item, the item spawner (its own drops and
// boss clock held back), the shield bar and the thorns ring. The ring sits beside the balloon so that the
// things sent into it do not touch the balloon as well.
class PowerUpWorld {
public:
    static constexpr Vec3 kRingPosition{3.0f, 0.0f, 0.0f};

    explicit PowerUpWorld(PowerUpOptions options = {}) {
        w.game.prefs.setInt(PrefKeys::ShieldTime, options.shieldLvl);
        w.game.prefs.setInt(PrefKeys::ThornsEndurance, options.thornsEndurance);
        w.game.freezeBalloon();
        buildPool();
        buildSpawner();
        buildShieldBar();
        buildThorns();
        w.frames(1);
        items->powerUpsTime = 1e9f;
        items->starTime = 1e9f;
    }

    World& world() { return w.game.world; }
    Vec3 balloonPosition() const { return w.game.balloonPosition(); }
    void frames(int n) { w.frames(n); }
    void seconds(float s) { w.seconds(s); }

    WorldObject* spawn(int kind, Vec3 position) { return pool->SpawnPooledObjectReturn(kind, position); }
    // An object of that tag, touching whatever is at the position from the next contact pass on.
    WorldObject* toucher(const std::string& tag, Vec3 position) {
        WorldObject* o = world().createObject(tag + "Toucher");
        o->setTag(tag);
        o->setPosition(position);
        o->addComponent<CircleArea>()->radius = 0.3f;
        return o;
    }
    // A new object of that tag running into the ring, gone again after the contact.
    void hitRing(const std::string& tag) {
        WorldObject* o = toucher(tag, kRingPosition);
        frames(1);
        world().destroy(o);
        frames(1);
    }
    bool parked(const WorldObject* item) const { return !item->activeSelf() && item->position().x > 9000.0f; }
    // Active objects of that kind near the position (within the item's drift of a frame or two).
    long activeAt(int kind, Vec3 position) const {
        long n = 0;
        for (const WorldObject* o : w.game.world.roots()) {
            n += o->name() == "Kind" + std::to_string(kind) && o->activeSelf() &&
                 distance(o->position(), position) < 0.05f;
        }
        return n;
    }

    std::vector<std::unique_ptr<PowerUpKind>> kinds;
    CollisionsWorld w;
    Pool* pool = nullptr;
    ItemSpawner* items = nullptr;
    ShieldTimer* bar = nullptr;
    WorldObject* barGO = nullptr;
    Image* barImage = nullptr;
    Thorns* thorns = nullptr;
    WorldObject* ring = nullptr;
    WorldObject* thornsBarGO = nullptr;
    Image* thornsBar = nullptr;
    Animator* ringAnim = nullptr;

private:
    WorldObject* hidden(const char* name) {
        WorldObject* o = world().createObject(name);
        o->setActive(false);
        return o;
    }
    // In place of the run's own pool and spawner, which have nothing of this world's kinds.
    void buildPool() {
        world().destroy(&w.pool->object());
        pool = world().createObject("Pool")->addComponent<Pool>();
        for (int k = 0; k <= kThornKind; ++k) {
            kinds.push_back(std::make_unique<PowerUpKind>(k));
            pool->templates.push_back(kinds.back().get());
        }
    }
    void buildSpawner() {
        world().destroy(&w.items->object());
        WorldObject* o = world().createObject("ItemSpawner");
        items = o->addComponent<ItemSpawner>();
        for (int i = 0; i < 3; ++i) {
            WorldObject* p = world().createObject("Drop" + std::to_string(i), o);
            p->setPosition({-1.5f + 1.5f * static_cast<float>(i), 6.0f, 0.0f});
            items->spawnPos.push_back(p);
        }
        items->boss = hidden("Boss");
        items->starUiGo = world().createObject("StarUI");
        items->starUICounter = items->starUiGo->addComponent<Image>();
        items->bossUiGo = world().createObject("BossUI");
        items->bossUICounter = items->bossUiGo->addComponent<Image>();
    }
    void buildShieldBar() {
        bar = world().createObject("ShieldBar")->addComponent<ShieldTimer>();
        barGO = hidden("ShieldBarHolder");
        barImage = world().createObject("Fill", barGO)->addComponent<Image>();
        bar->timerGO = barGO;
        bar->timerImage = barImage;
    }
    static AnimatorState state(const char* name) {
        AnimatorState s;
        s.name = name;
        s.loop = true;
        s.length = 1.0f;
        return s;
    }
    void buildThorns() {
        WorldObject* o = world().createObject("Thorns");
        thorns = o->addComponent<Thorns>();
        ringAnim = o->addComponent<Animator>();
        ringAnim->states = {state("Idle"), state("ThornsOff")};
        ring = hidden("Ring");
        ring->setTag("Thorn");
        ring->setPosition(kRingPosition);
        ring->addComponent<CircleArea>()->radius = 0.5f;
        ring->addComponent<ThornsCollision>();
        thornsBarGO = hidden("ThornsBarHolder");
        thornsBar = world().createObject("Fill", thornsBarGO)->addComponent<Image>();
        thorns->anim = ringAnim;
        thorns->allThorns = ring;
        thorns->uiCounterGO = thornsBarGO;
        thorns->uiCounter = thornsBar;
    }
};

} // namespace updraft::test
