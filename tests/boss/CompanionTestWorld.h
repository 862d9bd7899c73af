/*
 * Assembles the scene the companion tests run in, on top of the player tests' world. The
 * constructor stores the upgrade level, creates the helper objects, wires the companion and its
 * gauge to them, and only then starts the flight and runs a frame. The objects live in the player
 * world, and the pointers here merely refer to them, so they must not be used after this object is
 * gone. Tests act through frames, seconds and hazard, or reach straight into the public pointers.
 */
#pragma once

#include "game/boss/Companion.h"
#include "game/boss/CompanionTimer.h"
#include "game/player/BalloonCollisions.h"
#include "game/player/Face.h"
#include "game/presentation/AudioManager.h"
#include "game/run/GameManager.h"
#include "platform/media/Image.h"
#include "platform/media/Sprite.h"
#include "tests/player/PlayerTestWorld.h"

#include <optional>

namespace updraft::test {

// Index into the sounds that buildAudio creates. That loop makes three, so 2 is the last valid
// value.
inline constexpr int kBlastSound = 2;
inline constexpr Vec3 kHideOffset{0.6f, -0.4f, 0.0f};

struct CompanionWorldOptions {
    // An empty value leaves the preference unwritten, which differs from storing 0. The default of
    // 1 gives a companion with a 55 s recharge.
    std::optional<int> upgrade = 1;
    bool tutorial = false;
};

// The balloon world of the player tests with the companion beside it (sprite, trail, three effects, the
// blast area and a hiding place on the balloon), its gauge, the sounds, the run's slow-motion flags and
// the tutorial flag. The companion's first frame has run when it is built; the balloon flies.
class CompanionWorld {
public:
    explicit CompanionWorld(CompanionWorldOptions options = {}) {
        // Stored before the companion and gauge exist, so the level is in place whenever they
        // first read it.
        if (options.upgrade) {
            p.prefs.setInt(PrefKeys::CompanionRecoverTime, *options.upgrade);
        }
        World& w = p.world;
        collisions = w.createObject("Collisions")->addComponent<BalloonCollisions>();
        collisions->setEnabled(false);
        collisions->howToPlay = options.tutorial;
        game = w.createObject("Game")->addComponent<GameManager>();
        game->setEnabled(false);
        buildAudio();
        buildFace();
        buildCompanion();
        buildGauge();
        // Comes last because the first frame already uses the references assigned by the build
        // steps above.
        p.startFlying();
        p.frames(1);
    }

    void frames(int n) { p.frames(n); }
    void seconds(float s) { p.seconds(s); }
    Vec3 position() const { return companion->object().position(); }
    // Makes a new object on each call and leaves it in the world. Tests pass it to onBeginTouch
    // themselves, so its position matters for the side it is on, not for causing the touch.
    WorldObject& hazard(const char* tag, Vec3 at) {
        WorldObject* o = p.world.createObject(std::string("Hazard") + tag);
        o->setTag(tag);
        o->setPosition(at);
        return *o;
    }
    bool blastSounded() const { return audio->sounds[kBlastSound]->isPlaying(); }

    PlayerWorld p;
    BalloonCollisions* collisions = nullptr;
    GameManager* game = nullptr;
    AudioManager* audio = nullptr;
    Companion* companion = nullptr;
    CompanionTimer* gauge = nullptr;
    WorldObject* hidePosition = nullptr;
    WorldObject* blast = nullptr;
    ParticleEffect* dive = nullptr;
    ParticleEffect* burst = nullptr;
    // The balloon's faces at rest, confident and frightened.
    std::vector<WorldObject*> faces;

private:
    void buildFace() {
        WorldObject* o = p.world.createObject("BalloonFace", &p.balloon->object());
        for (const char* name : {"Rest", "Confident", "Fright"}) {
            faces.push_back(p.world.createObject(name, o));
        }
        // The order set by the loop above is what tests index: 0 at rest, 1 confident, 2
        // frightened.
        o->addComponent<Face>()->faces01 = faces;
    }
    ParticleEffect* effect(const char* name, WorldObject* parent, bool playing) {
        auto* e = p.world.createObject(name, parent)->addComponent<ParticleEffect>();
        e->playOnActivate = playing;
        return e;
    }
    void buildAudio() {
        WorldObject* root = p.world.createObject("Audio");
        audio = root->addComponent<AudioManager>();
        for (int n = 0; n < 3; ++n) {
            auto* s = p.world.createObject("Sound" + std::to_string(n), root)->addComponent<SoundSource>();
            s->clip = {PlayerWorld::kClip};
            audio->sounds.push_back(s);
        }
    }
    void buildCompanion() {
        World& w = p.world;
        WorldObject* balloon = &p.balloon->object();
        hidePosition = w.createObject("Hide", balloon);
        hidePosition->setLocalPosition(kHideOffset);
        // A child of the balloon, so the blast area moves with the balloon and not with the
        // companion. It is created active, while the tests expect it off once a present companion
        // has started.
        blast = w.createObject("Blast", balloon);
        blast->setTag("Blow");
        WorldObject* o = w.createObject("Companion");
        // The x of lane point 2, which matches the posNum of 2 that tests expect at the start.
        o->setPosition({1.5f, 0.0f, 0.0f});
        companion = o->addComponent<Companion>();
        companion->balloon = balloon;
        companion->horPos = p.balloon->horPos;
        companion->hidePosition = hidePosition;
        companion->rend = o->addComponent<Sprite>();
        companion->tail = effect("Tail", o, true);
        // Both fields refer to one effect, so a check on tail covers Vfx01Tail too.
        companion->Vfx01Tail = companion->tail;
        dive = companion->Vfx02 = effect("Dive", o, false);
        burst = companion->Vfx03 = effect("Burst", o, false);
        companion->blowRadiusGO = blast;
    }
    void buildGauge() {
        WorldObject* o = p.world.createObject("Gauge");
        gauge = o->addComponent<CompanionTimer>();
        // The component sits on the parent, which stays active, so the gauge can go on updating
        // while its dial is hidden.
        gauge->timerGO = p.world.createObject("Dial", o);
        gauge->timerGO->setActive(false);
        gauge->timerImage = p.world.createObject("Fill", gauge->timerGO)->addComponent<Image>();
    }
};

} // namespace updraft::test
