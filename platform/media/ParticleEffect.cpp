#include "platform/media/ParticleEffect.h"

#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace updraft {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// Emission sums many small fractions; this keeps a whole particle from being lost to their rounding.
constexpr float kEmitEpsilon = 1e-4f;

uint32_t nextEffectSeed = 0x9e3779b9u;

// splitmix32 of a per-effect counter: each effect gets its own stream, and the game's generator is never
// touched by visuals.
uint32_t freshSeed() {
    uint32_t z = (nextEffectSeed += 0x9e3779b9u);
    z = (z ^ (z >> 16)) * 0x85ebca6bu;
    z = (z ^ (z >> 13)) * 0xc2b2ae35u;
    z ^= z >> 16;
    return z != 0 ? z : 1u;
}

float safeInverse(float v) {
    return std::fabs(v) > 1e-6f ? 1.0f / v : 0.0f;
}
} // namespace

// The object's world transform, taken once per use: world = origin + R(rotation) * (scale * local).
struct ParticleEffect::Frame {
    Vec3 origin;
    Vec3 scale;
    float cosR;
    float sinR;

    explicit Frame(const WorldObject& o)
        : origin(o.position()), scale(o.lossyScale()), cosR(std::cos(o.rotation() * kDegToRad)),
          sinR(std::sin(o.rotation() * kDegToRad)) {}

    Vec3 rotate(Vec3 v, float sign) const {
        return {v.x * cosR - sign * v.y * sinR, sign * v.x * sinR + v.y * cosR, v.z};
    }
    Vec3 directionToWorld(Vec3 local) const { return rotate(scaleBy(local, scale), 1.0f); }
    Vec3 directionToLocal(Vec3 world) const {
        Vec3 r = rotate(world, -1.0f);
        return {r.x * safeInverse(scale.x), r.y * safeInverse(scale.y), r.z * safeInverse(scale.z)};
    }
    Vec3 pointToWorld(Vec3 local) const { return origin + directionToWorld(local); }
    Vec3 pointToLocal(Vec3 world) const { return directionToLocal(world - origin); }
};

ParticleEffect::ParticleEffect() : rng_(freshSeed()) {}

void ParticleEffect::onActivated() {
    worldInUse_ = inWorld();
    reserve();
    if (playOnActivate) {
        Play();
    }
}

void ParticleEffect::onDeactivated() {
    emitting_ = false;
    Clear();
}

void ParticleEffect::Play() {
    if (emitting_ || !isLive()) {
        return;
    }
    reserve();
    followSpaceChange();
    emitting_ = true;
    pending_ = 0.0f;
    emitTime_ = 0.0f;
    lastEmitter_ = object().position();
    Frame frame(object());
    for (int n = 0; n < burst; ++n) {
        emit(0.0f, lastEmitter_, frame);
    }
}

void ParticleEffect::Stop() {
    emitting_ = false;
}

void ParticleEffect::Clear() {
    particles_.clear();
    draw_.clear();
}

void ParticleEffect::onFrame() {
    followSpaceChange();
    float dt = Time::deltaTime();
    if (dt <= 0.0f) {
        return;
    }
    Frame frame(object());
    age(dt, frame);
    if (emitting_) {
        emitDue(dt, frame);
    }
    lastEmitter_ = frame.origin;
}

void ParticleEffect::reserve() {
    auto wanted = static_cast<size_t>(std::max(maxParticles, 0));
    if (particles_.capacity() < wanted) {
        particles_.reserve(wanted);
        draw_.reserve(wanted);
    }
}

// Switching space keeps every particle where it is on screen; only the frame it moves in changes.
void ParticleEffect::followSpaceChange() {
    if (inWorld() == worldInUse_) {
        return;
    }
    worldInUse_ = inWorld();
    Frame frame(object());
    for (Live& p : particles_) {
        if (worldInUse_) {
            p.position = frame.pointToWorld(p.position);
            p.velocity = frame.directionToWorld(p.velocity);
        } else {
            p.position = frame.pointToLocal(p.position);
            p.velocity = frame.directionToLocal(p.velocity);
        }
    }
}

Vec3 ParticleEffect::gravityIn(const Frame& frame) const {
    Vec3 down{0.0f, -gravity, 0.0f};
    return worldInUse_ ? down : frame.directionToLocal(down);
}

void ParticleEffect::age(float dt, const Frame& frame) {
    Vec3 g = gravityIn(frame);
    // Compacts in place, keeping the emission order so that overlapping particles do not swap.
    size_t kept = 0;
    for (Live& p : particles_) {
        p.age += dt;
        if (p.age >= lifetime) {
            continue;
        }
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        particles_[kept++] = p;
    }
    particles_.resize(kept);
}

void ParticleEffect::emitDue(float dt, const Frame& frame) {
    float window = dt;
    if (duration > 0.0f) {
        window = std::min(dt, duration - emitTime_);
        emitTime_ += dt;
        if (emitTime_ >= duration) {
            emitting_ = false;
        }
    }
    if (window <= 0.0f || emissionRate <= 0.0f) {
        return;
    }
    pending_ += emissionRate * window;
    while (pending_ >= 1.0f - kEmitEpsilon) {
        pending_ -= 1.0f;
        // A particle that fell due earlier in the frame starts that much older and from where the object
        // was then, so fast emitters leave an even trail instead of clumps.
        float late = std::clamp(pending_ / emissionRate, 0.0f, dt);
        emit(late, frame.origin + (lastEmitter_ - frame.origin) * (late / dt), frame);
    }
}

void ParticleEffect::emit(float startAge, Vec3 emitterWorld, const Frame& frame) {
    if (particles_.size() >= static_cast<size_t>(std::max(maxParticles, 0)) || startAge >= lifetime) {
        return;
    }
    float angle = (direction + (nextUnit() - 0.5f) * spread) * kDegToRad;
    Vec3 heading{std::cos(angle) * startSpeed, std::sin(angle) * startSpeed, 0.0f};
    Live p{};
    if (worldInUse_) {
        p.position = emitterWorld;
        p.velocity = frame.rotate(heading, 1.0f);
    } else {
        // Local particles belong to the object, so they all start at its origin.
        p.velocity = heading;
    }
    p.velocity += gravityIn(frame) * startAge;
    p.position += p.velocity * startAge;
    p.age = startAge;
    particles_.push_back(p);
}

float ParticleEffect::nextUnit() {
    // xorshift32: tiny, fast and good enough for looks.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

const std::vector<ParticleEffect::Particle>& ParticleEffect::drawParticles() const {
    draw_.clear();
    if (particles_.empty()) {
        return draw_;
    }
    Frame frame(object());
    float span = lifetime > 0.0f ? lifetime : 1.0f;
    for (const Live& p : particles_) {
        float t = std::clamp(p.age / span, 0.0f, 1.0f);
        Vec3 at = worldInUse_ ? p.position : frame.pointToWorld(p.position);
        draw_.push_back({at, startSize + (endSize - startSize) * t, lerpColor(startColor, endColor, t)});
    }
    return draw_;
}

} // namespace updraft
