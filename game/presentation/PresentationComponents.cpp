/*
 * Ties names to the fields and methods of four component classes in the registry.
 * registerPresentationComponents is the entry point; it runs a helper for each larger class and
 * adds RandomAudioSfx directly. The names are string literals apart from the C++ identifiers, so
 * renaming a member does not rename its entry.
 */
#include "game/presentation/PresentationComponents.h"

#include "game/presentation/AudioManager.h"
#include "game/presentation/AudioMixerController.h"
#include "game/presentation/RandomAudioSfx.h"
#include "game/presentation/SplashReveal.h"
#include "platform/data/Registry.h"
#include "platform/media/Image.h"
#include "platform/media/SoundSource.h"
#include "platform/media/Sprite.h"

namespace updraft {

namespace {

// ranNum and m_numbers can be set through the registry as well, so PlayRandomMusic may meet a
// current track that is not in its list.
void registerAudioManager(Registry& r) {
    r.add<AudioManager>("AudioManager")
        .field("music", &AudioManager::music)
        .field("m_mixer", &AudioManager::m_mixer)
        .field("ranNum", &AudioManager::ranNum)
        .field("m_numbers", &AudioManager::m_numbers)
        .field("sounds", &AudioManager::sounds)
        .op("PlaySound", &AudioManager::PlaySound)
        .op("PlayRandomMusic", &AudioManager::PlayRandomMusic)
        .op("PauseSoundOn", &AudioManager::PauseSoundOn)
        .op("PauseSoundOff", &AudioManager::PauseSoundOff);
}

// The registered on and onSound values last only when the stored choice is neither 0 nor 1;
// otherwise the refresh on the first frame overwrites them.
void registerAudioMixerController(Registry& r) {
    r.add<AudioMixerController>("AudioMixerController")
        .field("m_mixer", &AudioMixerController::m_mixer)
        .field("on", &AudioMixerController::on)
        .field("onSound", &AudioMixerController::onSound)
        .field("audioBtns", &AudioMixerController::audioBtns)
        .field("sprites", &AudioMixerController::sprites)
        .op("MusicSwitch", &AudioMixerController::MusicSwitch)
        .op("SoundSwitch", &AudioMixerController::SoundSwitch)
        .op("RefreshMusic", &AudioMixerController::RefreshMusic)
        .op("RefreshSound", &AudioMixerController::RefreshSound);
}

// The Fader need matches CloseCurtain, which calls Fader::instance. reveal_ and closing_ are
// run-time state and get no entry.
void registerSplashReveal(Registry& r) {
    r.add<SplashReveal>("SplashReveal")
        .needs("Fader")
        .field("rend", &SplashReveal::rend)
        .field("otherRends", &SplashReveal::otherRends)
        .field("colors", &SplashReveal::colors)
        .field("letters", &SplashReveal::letters)
        .field("anims", &SplashReveal::anims)
        .field("sfx", &SplashReveal::sfx)
        .field("myWait", &SplashReveal::myWait)
        .op("SetSplashColor", &SplashReveal::SetSplashColor);
}

} // namespace

void registerPresentationComponents(Registry& registry) {
    registerAudioManager(registry);
    registerAudioMixerController(registry);
    registry.add<RandomAudioSfx>("RandomAudioSfx").field("sfx", &RandomAudioSfx::sfx);
    registerSplashReveal(registry);
}

} // namespace updraft
