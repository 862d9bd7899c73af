/*
 * Walks the SoundBank table and hands each clip's name, format and render function to AudioClips
 * without calling render.
 */
#include "game/presentation/GameClips.h"

#include "game/presentation/SoundBank.h"
#include "platform/media/AudioClips.h"

namespace updraft {

void registerGameClips() {
    for (const ClipSpec& clip : SoundBank::clips()) {
        AudioClips::addLazy(clip.name, clip.seconds, clip.sampleRate, clip.channels, clip.render);
    }
}

} // namespace updraft
