/*
 * Plays level 1 without a window and with the same input each time, so that benchmarks can compare
 * runs. The constructor sets up the process-wide state (clock, mixer, random seed, preferences,
 * services) and then starts the runtime; the destructor takes it down again. Each frame() asks
 * input() for the pointer state that belongs to the frame number and hands it to the runtime.
 * Because that state is global, sessions must follow one another and not overlap.
 */
#include "bench/LevelSession.h"

#include "game/GameComponents.h"
#include "game/player/BalloonCollisions.h"
#include "game/presentation/GameClips.h"
#include "platform/core/Random.h"
#include "platform/media/AudioClips.h"
#include "platform/media/Camera.h"
#include "platform/media/Mixer.h"
#include "platform/services/HeadlessHost.h"
#include "platform/services/ServiceSet.h"
#include "platform/services/Services.h"
#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace updraft::bench {

namespace {
constexpr int kLevel1 = 2;
// At 60 frames a second this is 5 s without input; the period below gives one swipe each 2.5 s, so
// the eight swipes repeat after 20 s.
constexpr long long kCountdownFrames = 300;
constexpr long long kHandPeriod = 150;

struct Swipe {
    Vec3 from;
    Vec3 to;
};
// Right, left, left, up, right, down, right, left: the replay test's hand.
constexpr std::array<Swipe, 8> kHand{{
    {{0.2f, 0.5f, 0}, {1.2f, 0.5f, 0}},
    {{1.2f, 0.5f, 0}, {0.2f, 0.5f, 0}},
    {{1.2f, 0.5f, 0}, {0.2f, 0.5f, 0}},
    {{0.2f, -1.0f, 0}, {0.2f, 0.5f, 0}},
    {{0.2f, 0.5f, 0}, {1.2f, 0.5f, 0}},
    {{0.2f, -0.2f, 0}, {0.2f, -1.2f, 0}},
    {{0.2f, 0.5f, 0}, {1.2f, 0.5f, 0}},
    {{1.2f, -0.5f, 0}, {0.2f, -0.5f, 0}},
}};

} // namespace

void registerEverything() {
    registerPlatformComponents(Registry::global());
    registerGameComponents(Registry::global());
    AudioClips::registerBuiltinClips();
    registerGameClips();
}

LevelSession::LevelSession() {
    registerEverything();
    Time::reset();
    Mixer::reset();
    // Seeded before the level starts, so draws made while it loads repeat as well.
    Random::seed(10);
    PrefStore::setCurrent(&prefs_);
    Services::install(ServiceSet::local(":memory:", std::make_unique<HeadlessHost>()));
    runtime_ = std::make_unique<Runtime>();
    if (!runtime_->start(kLevel1)) {
        std::fprintf(stderr, "bench: level 1 did not start\n");
        std::exit(1);
    }
}

LevelSession::~LevelSession() {
    // The world goes first, while the services and preferences it may use are still there. The
    // global pointer is cleared before prefs_ itself is destroyed.
    runtime_.reset();
    Services::reset();
    PrefStore::setCurrent(nullptr);
}

InputFrame LevelSession::input() {
    if (frames_ < kCountdownFrames) {
        return {};
    }
    const long long since = frames_ - kCountdownFrames;
    // Frame 450 gives since = 150, so the second swipe goes down on that frame and comes up at its
    // far end on frame 451.
    const Swipe& swipe = kHand[static_cast<size_t>(since / kHandPeriod) % kHand.size()];
    switch (since % kHandPeriod) {
    case 0:
        // Renewed at the start of each swipe, provided a balloon exists at that moment.
        if (BalloonCollisions::instance != nullptr) {
            BalloonCollisions::instance->Invincible();
        }
        return pointerAt(swipe.from, true);
    case 1:
        return pointerAt(swipe.to, false);
    default: {
        // As in the runner: the pointer stays where it was last seen.
        InputFrame f;
        f.pointerX = lastScreen_.x;
        f.pointerY = lastScreen_.y;
        return f;
    }
    }
}

InputFrame LevelSession::pointerAt(Vec3 world, bool down) {
    // Converted with the camera as it stands on this frame and kept in screen coordinates, so the
    // resting pointer does not follow the camera afterwards.
    lastScreen_ = Camera::mainWorldToScreen(world);
    InputFrame f;
    f.pointerWentDown = down;
    f.pointerWentUp = !down;
    f.pointerHeld = down;
    f.pointerX = lastScreen_.x;
    f.pointerY = lastScreen_.y;
    return f;
}

namespace {
// Counts the object itself and everything under it, whatever its state.
size_t countBelow(const WorldObject& object) {
    size_t n = 1;
    for (const WorldObject* child : object.children()) {
        n += countBelow(*child);
    }
    return n;
}
} // namespace

size_t LevelSession::objectCount() const {
    size_t n = 0;
    for (const WorldObject* root : runtime_->world().roots()) {
        n += countBelow(*root);
    }
    return n;
}

void LevelSession::frame() {
    // input() reads frames_ before it is raised, so the first frame played is number 0.
    runtime_->frame(kFrameSeconds, input());
    ++frames_;
}

} // namespace updraft::bench
