/*
 * Ties the names that data uses to the members of three component types. Each type has its own
 * helper, and registerAudioComponents runs all three on the registry it is given. A field is bound
 * by member pointer, a computed value by a function that reads the object, and an operation by a
 * member function. The quoted names are independent of the C++ names: renaming a member leaves
 * data working, while changing a string breaks whatever refers to it.
 */
#include "platform/media/AudioComponents.h"

#include "platform/data/Registry.h"
#include "platform/media/Animator.h"
#include "platform/media/ChoiceStringField.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/SoundSource.h"

namespace updraft {

namespace {

// ChoiceStringField.h has to be included in this source, because the FieldTraits for a
// ChoiceString member must be visible where field is instantiated.
void registerParticleEffect(Registry& r) {
    r.add<ParticleEffect>("ParticleEffect")
        .field("sprite", &ParticleEffect::sprite)
        .field("emissionRate", &ParticleEffect::emissionRate)
        .field("lifetime", &ParticleEffect::lifetime)
        .field("startSpeed", &ParticleEffect::startSpeed)
        .field("startSize", &ParticleEffect::startSize)
        .field("endSize", &ParticleEffect::endSize)
        .field("startColor", &ParticleEffect::startColor)
        .field("endColor", &ParticleEffect::endColor)
        .field("direction", &ParticleEffect::direction)
        .field("spread", &ParticleEffect::spread)
        .field("gravity", &ParticleEffect::gravity)
        .field("simulationSpace", &ParticleEffect::simulationSpace)
        .field("playOnActivate", &ParticleEffect::playOnActivate)
        .field("maxParticles", &ParticleEffect::maxParticles)
        .field("sortingOrder", &ParticleEffect::sortingOrder)
        .field("burst", &ParticleEffect::burst)
        .field("duration", &ParticleEffect::duration)
        .computed("isPlaying", [](const ParticleEffect& p) { return Value::of(p.isPlaying()); })
        .computed("particleCount", [](const ParticleEffect& p) { return Value::of(p.particleCount()); })
        .op("Play", &ParticleEffect::Play)
        .op("Stop", &ParticleEffect::Stop)
        .op("Clear", &ParticleEffect::Clear);
}

// currentState and stateTime are computed because they come from getters and offer no member to
// load into. The starting state is set through initialState instead.
void registerAnimator(Registry& r) {
    r.add<Animator>("Animator")
        .field("initialState", &Animator::initialState)
        .field("states", &Animator::states)
        .field("transitions", &Animator::transitions)
        .field("parameters", &Animator::parameters)
        .computed("currentState", [](const Animator& a) { return Value::of(a.currentState()); })
        .computed("stateTime", [](const Animator& a) { return Value::of(a.stateTime()); })
        .op("SetTrigger", &Animator::SetTrigger)
        .op("ResetTrigger", &Animator::ResetTrigger)
        .op("SetBool", &Animator::SetBool)
        .op("Play", &Animator::Play);
}

// isPlaying is likewise readable but not loadable; playback is changed through Play and Stop.
void registerSoundSource(Registry& r) {
    r.add<SoundSource>("SoundSource")
        .field("clip", &SoundSource::clip)
        .field("loop", &SoundSource::loop)
        .field("volume", &SoundSource::volume)
        .field("group", &SoundSource::group)
        .field("playOnActivate", &SoundSource::playOnActivate)
        .computed("isPlaying", [](const SoundSource& s) { return Value::of(s.isPlaying()); })
        .op("Play", &SoundSource::Play)
        .op("Stop", &SoundSource::Stop);
}

} // namespace

// A further component type in this group needs its own helper and a call here, or its name stays
// unknown to the registry.
void registerAudioComponents(Registry& registry) {
    registerParticleEffect(registry);
    registerAnimator(registry);
    registerSoundSource(registry);
}

} // namespace updraft
