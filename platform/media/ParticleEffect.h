#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vec3.h"
#include "platform/data/AssetRefs.h"
#include "platform/media/ChoiceString.h"
#include "platform/world/Component.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace updraft {

struct SimulationSpaces {
    static constexpr std::array<std::string_view, 2> values{"local", "world"};
};
// "world": particles stay where they were emitted when the object moves; "local": they move with it.
using SimulationSpace = ChoiceString<SimulationSpaces>;

// Emits particles from its object at a rate, on scaled time. An inactive object simulates nothing; its
// particles are cleared when it is deactivated.
class ParticleEffect : public Component {
public:
    SpriteRef sprite;
    float emissionRate = 10.0f;
    float lifetime = 1.0f;
    float startSpeed = 1.0f;
    float startSize = 0.2f;
    float endSize = 0.2f;
    Color startColor{};
    Color endColor{};
    // Degrees in the object's frame; 90 is its up. Particles leave within spread / 2 either side.
    float direction = 90.0f;
    float spread = 0.0f;
    // Units/s^2 towards the world's down, in either space.
    float gravity = 0.0f;
    SimulationSpace simulationSpace;
    bool playOnActivate = true;
    int maxParticles = 200;
    int sortingOrder = 0;
    // Particles let out at once by Play, and how long Play emits at emissionRate (0 = until stopped).
    int burst = 0;
    float duration = 0.0f;

    struct Particle {
        Vec3 position;
        float size;
        Color color;
    };

    ParticleEffect();

    void reserveRoom() override { reserve(); }
    void onActivated() override;
    void onDeactivated() override;
    void onFrame() override;

    // Starts emitting (a playing effect goes on as it is).
    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    // Removes every live particle at once.
    void Clear();

    bool isPlaying() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // The live particles in world space, ready to draw.
    const std::vector<Particle>& drawParticles() const;

private:
    struct Live {
        Vec3 position; // world position, or a point of the object's frame in local space
        Vec3 velocity;
        float age;
    };

    struct Frame;

    bool inWorld() const { return simulationSpace == "world"; }
    void reserve();
    void followSpaceChange();
    void age(float dt, const Frame& frame);
    void emitDue(float dt, const Frame& frame);
    void emit(float startAge, Vec3 emitterWorld, const Frame& frame);
    Vec3 gravityIn(const Frame& frame) const;
    float nextUnit();

    std::vector<Live> particles_;
    mutable std::vector<Particle> draw_;
    uint32_t rng_;
    float pending_ = 0.0f;
    float emitTime_ = 0.0f;
    Vec3 lastEmitter_{};
    bool emitting_ = false;
    bool worldInUse_ = false;
};

} // namespace updraft
