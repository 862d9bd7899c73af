/*
 * Builds a small playable world for the player tests and drives it frame by frame. The constructor
 * sets up the global clock, preferences and clip, then the camera, balloon and steering, and runs
 * one frame without input. Tests then open or hold the countdowns, send pointer frames, and read
 * results straight from the public component pointers. World positions become pixels before they
 * enter as input, so the steering's own conversion is exercised too. The clock, store and clip are
 * global, so only one PlayerWorld should live at a time.
 */
#pragma once

#include "game/player/BalloonController.h"
#include "game/player/DragControl.h"
#include "game/run/PrefKeys.h"
#include "platform/media/AudioClips.h"
#include "platform/media/Camera.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/SoundSource.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/world/Input.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <cmath>
#include <string>

namespace updraft::test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kLeftLaneX = -1.5f;
constexpr float kRightLaneX = 1.5f;
constexpr float kTopY = 2.5f;
constexpr float kBottomY = -3.2f;

// Fields are named in this order in a designated initialiser, and those left out keep their
// defaults. With camera false, cameraCentre and halfHeight have no effect.
struct PlayerWorldOptions {
    int engineLvl = 0;
    bool camera = true;
    Vec3 cameraCentre{};
    float halfHeight = Camera::kDefaultHalfHeight;
};

// A level in miniature: a camera, three lane anchors, ceiling and floor, the balloon with two main and two
// side flames and its three engine sounds, and the steering. The first frame has run when it is built.
class PlayerWorld {
public:
    static constexpr const char* kClip = "test/engine";

    explicit PlayerWorld(PlayerWorldOptions options = {}) {
        // Clock, store, level and clip come before the objects, so that components find them in
        // place from creation on.
        Time::reset();
        PrefStore::setCurrent(&prefs);
        prefs.setInt(PrefKeys::EngineLvl, options.engineLvl);
        AudioClips::add(kClip, std::vector<float>(1000, 0.1f), 1000, 1);
        if (options.camera) {
            WorldObject* cam = world.createObject("Camera");
            cam->setPosition(options.cameraCentre);
            camera = cam->addComponent<Camera>();
            camera->halfHeight = options.halfHeight;
        }
        buildBalloon();
        drag = world.createObject("Steering")->addComponent<DragControl>();
        // Runs after all references are wired. Nothing here hands the camera to the steering,
        // which finds it by itself.
        world.frame(kFrame, {});
    }
    // The store must be unset here because prefs dies with this object and the global pointer
    // would dangle.
    ~PlayerWorld() {
        PrefStore::setCurrent(nullptr);
        AudioClips::remove(kClip);
    }

    // A copy would hold pointers into the other object's world, while the global store pointer
    // would still name the other's prefs.
    PlayerWorld(const PlayerWorld&) = delete;
    PlayerWorld& operator=(const PlayerWorld&) = delete;

    // Ends both start countdowns so that the balloon flies and the steering listens.
    void startFlying() {
        balloon->startTimer = 0.0f;
        drag->startTimer = 0.0f;
    }
    // The balloon neither moves nor switches its flames, but still takes commands.
    void freezeBalloon() {
        // A billion seconds outlasts any test, so this countdown does not end, while the
        // steering's is over at once.
        balloon->startTimer = 1e9f;
        drag->startTimer = 0.0f;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.frame(kFrame, {});
        }
    }
    // Rounds to the nearest frame, as plain truncation could lose one when the product lands just
    // under a whole number: 0.55 s is 33 frames.
    void seconds(float s) { frames(static_cast<int>(std::lround(s * 60.0f))); }

    // Reference pixels of a world position through the default camera at the origin.
    static Vec3 pixels(Vec3 worldPosition) {
        // Ignores this world's own camera, so press, release and swipe reach the given position
        // only with the default one; other cameras need the pixel versions. For example {0.5, 0.5}
        // gives 540 + 117 = 657 and 1170 - 117 = 1053.
        return Camera::worldToScreen(worldPosition, {}, Camera::kDefaultHalfHeight);
    }

    // Runs exactly one frame. The pointer counts as held in the press frame and not in the release
    // frame.
    void pointerFrame(Vec3 screen, bool down, bool up) {
        InputFrame in;
        in.pointerWentDown = down;
        in.pointerWentUp = up;
        in.pointerHeld = down;
        in.pointerX = screen.x;
        in.pointerY = screen.y;
        world.frame(kFrame, in);
    }
    void pressPixels(Vec3 screen) { pointerFrame(screen, true, false); }
    void releasePixels(Vec3 screen) { pointerFrame(screen, false, true); }
    // Two consecutive frames with no movement between them, so only the end points matter.
    void swipePixels(Vec3 from, Vec3 to) {
        pressPixels(from);
        releasePixels(to);
    }
    void press(Vec3 worldPosition) { pressPixels(pixels(worldPosition)); }
    void release(Vec3 worldPosition) { releasePixels(pixels(worldPosition)); }
    void swipe(Vec3 from, Vec3 to) { swipePixels(pixels(from), pixels(to)); }

    void placeBalloon(Vec3 p) { balloon->object().setPosition(p); }
    Vec3 balloonPosition() const { return balloon->object().position(); }
    float balloonAngle() const { return balloon->object().rotation(); }

    // Declared before world and therefore destroyed after it.
    MemoryPrefStore prefs;
    World world;
    // This and the pointers below refer to objects inside world and are not deleted here; camera
    // stays null when the options leave it out.
    Camera* camera = nullptr;
    WorldObject* top = nullptr;
    WorldObject* bottom = nullptr;
    WorldObject* sideEnginesGO = nullptr;
    BalloonController* balloon = nullptr;
    DragControl* drag = nullptr;
    ParticleEffect* main0 = nullptr;
    ParticleEffect* main1 = nullptr;
    ParticleEffect* side0 = nullptr;
    ParticleEffect* side1 = nullptr;
    SoundSource* soundVer = nullptr;
    SoundSource* soundHor = nullptr;
    SoundSource* soundDouble = nullptr;

private:
    WorldObject* marker(const char* name, Vec3 p) {
        WorldObject* o = world.createObject(name);
        o->setPosition(p);
        return o;
    }
    // At a rate of 50 the cap of 1000 is reached after 20 seconds, well before the lifetime of 100
    // ends the first particle, so in short runs the particle count shows how long a flame has
    // burned.
    ParticleEffect* flame(const char* name, WorldObject* parent) {
        auto* e = world.createObject(name, parent)->addComponent<ParticleEffect>();
        e->emissionRate = 50.0f;
        e->lifetime = 100.0f;
        e->maxParticles = 1000;
        return e;
    }
    SoundSource* sound(const char* name, WorldObject* parent) {
        auto* s = world.createObject(name, parent)->addComponent<SoundSource>();
        s->clip = {kClip};
        s->loop = true;
        return s;
    }
    void buildBalloon() {
        // The order matters: the index in horPos is the lane number, with 0 left, 1 middle and 2
        // right.
        WorldObject* lanes[] = {marker("LaneLeft", {kLeftLaneX, 0.0f}), marker("LaneMiddle", {0.0f, 0.0f}),
                                marker("LaneRight", {kRightLaneX, 0.0f})};
        top = marker("Top", {0.0f, kTopY});
        bottom = marker("Bottom", {0.0f, kBottomY});
        WorldObject* b = world.createObject("Balloon");
        balloon = b->addComponent<BalloonController>();
        balloon->horPos.assign(std::begin(lanes), std::end(lanes));
        balloon->top = top;
        balloon->bottom = bottom;
        main0 = flame("MainFlame0", b);
        main1 = flame("MainFlame1", b);
        sideEnginesGO = world.createObject("SideEngines", b);
        // Both side flames hang under this holder, so its one switch covers them, and it starts
        // off.
        sideEnginesGO->setActive(false);
        side0 = flame("SideFlame0", sideEnginesGO);
        side1 = flame("SideFlame1", sideEnginesGO);
        // The sounds hang on the balloon itself, so switching the side holder off does not take
        // the horizontal engine's sound with it.
        soundVer = sound("EngineVer", b);
        soundHor = sound("EngineHor", b);
        soundDouble = sound("EngineDouble", b);
        balloon->mainEngines = {main0, main1};
        balloon->sideEngines = {side0, side1};
        balloon->sideEnginesGO = sideEnginesGO;
        balloon->engineSfxVer = soundVer;
        balloon->engineSfxHor = soundHor;
        balloon->engineDouble = soundDouble;
    }
};

} // namespace updraft::test
