/*
 * Builds the one table of clip descriptions that registerGameClips walks. Three helpers fill in
 * what each kind of clip shares, so a row gives little more than a name, a length and a render
 * function. The table stores pointers to the render functions; no samples are made while it is
 * built.
 */
#include "game/presentation/SoundBank.h"

#include "game/presentation/SynthAlarms.h"
#include "game/presentation/SynthEffects.h"
#include "game/presentation/SynthEngines.h"
#include "game/presentation/SynthExplosions.h"
#include "game/presentation/SynthSequencer.h"
#include "game/presentation/SynthTracks.h"
#include "game/presentation/SynthWave.h"

#include <string>
#include <utility>

namespace updraft {

namespace {
// The values follow the field order of ClipSpec: 1 is the channel count, and false means the clip
// does not loop.
ClipSpec effect(std::string name, float seconds, std::vector<float> (*render)()) {
    return {std::move(name), seconds, synth::kSampleRate, 1, false, render};
}

ClipSpec engine(std::string name, float seconds, std::vector<float> (*render)()) {
    return {std::move(name), seconds, synth::kSampleRate, 2, true, render};
}

ClipSpec track(int index, std::vector<float> (*render)()) {
    // The length comes from the tempo, beat and section tables at the same index, so index must
    // lie within all three.
    const auto seconds = static_cast<float>(synth::SynthSequencer::loopSeconds(
        synth::kTrackBpm[index], synth::kTrackBeats[index], synth::kTrackSections[index]));
    // Indexes count from 0 and names from 1: index 4 becomes music/track5.
    return {"music/track" + std::to_string(index + 1), seconds, synth::kSampleRate, 2, true, render};
}

std::vector<ClipSpec> makeClips() {
    using namespace synth;
    // Explosion lengths are also counted from 0, so explosion3 takes entry 2. The two alerts share
    // one length, as do the two flights.
    return {
        effect("sfx/payout", kPayoutSeconds, renderPayout),
        effect("sfx/powerup", kPowerupSeconds, renderPowerup),
        effect("sfx/companion", kCompanionSeconds, renderCompanion),
        effect("sfx/diamond", kDiamondSeconds, renderDiamond),
        effect("sfx/explosion1", kExplosionSeconds[0], renderExplosion1),
        effect("sfx/explosion2", kExplosionSeconds[1], renderExplosion2),
        effect("sfx/explosion3", kExplosionSeconds[2], renderExplosion3),
        effect("sfx/explosion4", kExplosionSeconds[3], renderExplosion4),
        effect("sfx/explosion5", kExplosionSeconds[4], renderExplosion5),
        effect("sfx/explosion6", kExplosionSeconds[5], renderExplosion6),
        effect("sfx/buy", kBuySeconds, renderBuy),
        effect("sfx/reveal", kRevealSeconds, renderReveal),
        engine("engine/main", kEngineMainSeconds, renderEngineMain),
        engine("engine/side", kEngineSideSeconds, renderEngineSide),
        engine("engine/double", kEngineDoubleSeconds, renderEngineDouble),
        track(0, renderTrack1),
        track(1, renderTrack2),
        track(2, renderTrack3),
        track(3, renderTrack4),
        track(4, renderTrack5),
        effect("sfx/rocket-alert", kAlertSeconds, renderRocketAlert),
        effect("sfx/rocket-flight", kFlightSeconds, renderRocketFlight),
        effect("sfx/missile-alert", kAlertSeconds, renderMissileAlert),
        effect("sfx/missile-flight", kFlightSeconds, renderMissileFlight),
        effect("sfx/asteroid", kRumbleSeconds, renderAsteroidRumble),
    };
}
} // namespace

const std::vector<ClipSpec>& SoundBank::clips() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<ClipSpec> all = makeClips();
    return all;
}

} // namespace updraft
