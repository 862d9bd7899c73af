#include "platform/sdl/SdlAudio.h"

#include "platform/media/AudioClips.h"
#include "platform/media/Mixer.h"
#include "platform/media/SoundSource.h"
#include "platform/services/Services.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>

namespace updraft {

namespace {
constexpr int kFrequency = 48000;
constexpr int kChunkFrames = 1024;
constexpr int kFirstChannels = 16;
// Beyond this many simultaneous effects a new one is dropped rather than stealing a channel.
constexpr int kMaxChannels = 64;
// The music steps back while an outside-services screen (a rewarded video) is up.
constexpr float kMusicUnderServicesDb = -14.0f;

// SDL mixes in floats without clipping, so the limiter sees the true sum of everything that plays.
void limitMix(void* limiter, Uint8* stream, int bytes) {
    static_cast<MixLimiter*>(limiter)->process(reinterpret_cast<float*>(stream),
                                               static_cast<size_t>(bytes) / (2 * sizeof(float)));
}
} // namespace

SdlAudio::~SdlAudio() {
    close();
}

bool SdlAudio::open() {
    if (open_) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::cerr << "audio: no audio device (" << SDL_GetError() << "); the game plays on silently\n";
        return false;
    }
    // Clips are WAV made in memory, which needs no decoder library; the mixer still wants its init first.
    Mix_Init(0);
    if (Mix_OpenAudio(kFrequency, AUDIO_F32SYS, 2, kChunkFrames) != 0) {
        std::cerr << "audio: cannot open the audio device (" << Mix_GetError()
                  << "); the game plays on silently\n";
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int frequency = kFrequency;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    limiter_ = MixLimiter(frequency);
    if (format == AUDIO_F32SYS && channels == 2) {
        Mix_SetPostMix(&limitMix, &limiter_);
    }
    Mix_AllocateChannels(kFirstChannels);
    channelOwner_.assign(kFirstChannels, 0);
    open_ = true;
    paused_ = false;
    masterVolume_ = -1;
    musicVolume_ = -1;
    return true;
}

void SdlAudio::close() {
    if (!open_) {
        return;
    }
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, clip] : clips_) {
        freeClip(clip);
    }
    clips_.clear();
    voices_.clear();
    channelOwner_.clear();
    musicSource_ = 0;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

void SdlAudio::pauseAll(bool paused) {
    if (!open_) {
        return;
    }
    paused_ = paused;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

int SdlAudio::mixVolume(float gain) {
    if (!(gain > 0.0f)) {
        return 0;
    }
    return static_cast<int>(std::lround(std::min(gain, 1.0f) * MIX_MAX_VOLUME));
}

int SdlAudio::mixVolumeOfDb(float dB) {
    return mixVolume(Mixer::gain(dB));
}

void SdlAudio::sync(World& world) {
    if (!open_) {
        return;
    }
    applyMixer();
    scratch_.clear();
    for (WorldObject* root : world.roots()) {
        root->getComponentsInChildren(scratch_);
    }
    for (Voice& v : voices_) {
        v.seen = false;
    }
    // One music stream: the most recently started music source has it.
    const SoundSource* music = nullptr;
    for (const SoundSource* s : scratch_) {
        if (!s->isMusic()) {
            syncSound(*s);
        } else if (s->isPlaying() && (music == nullptr || s->playTime() < music->playTime())) {
            music = s;
        }
    }
    releaseUnseenVoices();
    syncMusic(music);
}

void SdlAudio::applyMixer() {
    float dB = 0.0f;
    int master = Mixer::getFloat("SoundMixer", dB) ? mixVolumeOfDb(dB) : MIX_MAX_VOLUME;
    if (master != masterVolume_) {
        Mix_MasterVolume(master);
        masterVolume_ = master;
    }
}

void SdlAudio::syncSound(const SoundSource& s) {
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [&s](const Voice& v) { return v.source == s.id(); });
    Voice* voice = it != voices_.end() ? &*it : nullptr;
    if (!s.isPlaying()) {
        // A one-shot that reached its end (still counting time) keeps its channel until its tail is out;
        // a stopped source stays unseen, so its channel is cut below.
        if (voice != nullptr && s.playTime() > 0.0f) {
            channelOwner_[static_cast<size_t>(voice->channel)] = 0;
            voices_.erase(it);
        }
        return;
    }
    if (voice != nullptr && voice->playCount == s.playCount()) {
        voice->seen = true;
        int volume = mixVolume(s.volume);
        if (volume != voice->volume) {
            Mix_Volume(voice->channel, volume);
            voice->volume = volume;
        }
        return;
    }
    startVoice(s, voice);
}

void SdlAudio::startVoice(const SoundSource& s, Voice* voice) {
    Mix_Chunk* chunk = chunkFor(s.clip.name);
    int channel = voice != nullptr ? voice->channel : freeChannel();
    if (chunk == nullptr || channel < 0) {
        return;
    }
    int volume = mixVolume(s.volume);
    Mix_Volume(channel, volume);
    Mix_PlayChannel(channel, chunk, s.loop ? -1 : 0);
    if (paused_) {
        Mix_Pause(channel);
    }
    channelOwner_[static_cast<size_t>(channel)] = s.id();
    if (voice == nullptr) {
        voices_.push_back({s.id(), s.playCount(), channel, volume, true});
        return;
    }
    *voice = {s.id(), s.playCount(), channel, volume, true};
}

// Sources that stopped, went away or were switched off: their channels are cut and freed.
void SdlAudio::releaseUnseenVoices() {
    for (const Voice& v : voices_) {
        if (!v.seen) {
            Mix_HaltChannel(v.channel);
            channelOwner_[static_cast<size_t>(v.channel)] = 0;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.seen; });
}

int SdlAudio::freeChannel() {
    for (size_t n = 0; n < channelOwner_.size(); ++n) {
        if (channelOwner_[n] == 0 && Mix_Playing(static_cast<int>(n)) == 0) {
            return static_cast<int>(n);
        }
    }
    int have = static_cast<int>(channelOwner_.size());
    if (have >= kMaxChannels) {
        return -1;
    }
    int grown = std::min(have * 2, kMaxChannels);
    Mix_AllocateChannels(grown);
    channelOwner_.resize(static_cast<size_t>(grown), 0);
    return have;
}

void SdlAudio::syncMusic(const SoundSource* music) {
    float dB = 0.0f;
    float gain = Mixer::getFloat("MusicMixer", dB) ? Mixer::gain(dB) : 1.0f;
    if (Services::overlayActive()) {
        gain *= Mixer::gain(kMusicUnderServicesDb);
    }
    int volume = mixVolume(gain * (music != nullptr ? music->volume : 1.0f));
    if (volume != musicVolume_) {
        Mix_VolumeMusic(volume);
        musicVolume_ = volume;
    }
    if (music == nullptr) {
        if (musicSource_ != 0) {
            Mix_HaltMusic();
            musicSource_ = 0;
        }
        return;
    }
    if (music->id() == musicSource_ && music->playCount() == musicPlays_) {
        return;
    }
    Mix_Music* stream = musicFor(music->clip.name);
    if (stream == nullptr) {
        return;
    }
    // SDL_mixer plays a music once for 1 loop, forever for -1.
    Mix_PlayMusic(stream, music->loop ? -1 : 1);
    if (paused_) {
        Mix_PauseMusic();
    }
    musicSource_ = music->id();
    musicPlays_ = music->playCount();
}

SdlAudio::CachedClip* SdlAudio::cached(const std::string& clip) {
    const AudioClip* source = AudioClips::find(clip);
    if (source == nullptr) {
        return nullptr;
    }
    CachedClip& c = clips_[clip];
    if (c.revision != source->revision) {
        freeClip(c);
        c.revision = source->revision;
        c.wav = AudioClips::encodeWav16(*source);
    }
    return &c;
}

Mix_Chunk* SdlAudio::chunkFor(const std::string& clip) {
    CachedClip* c = cached(clip);
    if (c == nullptr) {
        return nullptr;
    }
    if (c->chunk == nullptr) {
        c->chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(c->wav.data(), static_cast<int>(c->wav.size())), 1);
        if (c->chunk == nullptr) {
            std::cerr << "audio: cannot load the clip '" << clip << "' (" << Mix_GetError() << ")\n";
        }
    }
    return c->chunk;
}

// A track takes a good part of a second to make, which the first frame of a screen would wait for: one
// that is not made yet is made on a thread of its own, and its music starts once it is ready (null
// until then).
SdlAudio::CachedClip* SdlAudio::preparedMusic(const std::string& clip) {
    const auto known = AudioClips::all().find(clip);
    if (known == AudioClips::all().end()) {
        return nullptr;
    }
    const AudioClip& source = known->second;
    if (source.render == nullptr) {
        return cached(clip);
    }
    CachedClip& c = clips_[clip];
    if (c.revision != source.revision || (!c.making.valid() && c.wav.empty())) {
        freeClip(c);
        c.revision = source.revision;
        c.wav.clear();
        c.making = std::async(std::launch::async, [lazy = source] {
            return AudioClips::encodeWav16(AudioClips::rendered(lazy));
        });
        return nullptr;
    }
    if (c.making.valid()) {
        if (c.making.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return nullptr;
        }
        c.wav = c.making.get();
    }
    return &c;
}

Mix_Music* SdlAudio::musicFor(const std::string& clip) {
    CachedClip* c = preparedMusic(clip);
    if (c == nullptr) {
        return nullptr;
    }
    if (c->music == nullptr) {
        c->music = Mix_LoadMUS_RW(SDL_RWFromConstMem(c->wav.data(), static_cast<int>(c->wav.size())), 1);
        if (c->music == nullptr) {
            std::cerr << "audio: cannot load the music '" << clip << "' (" << Mix_GetError() << ")\n";
        }
    }
    return c->music;
}

// Freeing a chunk or music that is playing stops it first (SDL_mixer does so).
void SdlAudio::freeClip(CachedClip& c) {
    if (c.chunk != nullptr) {
        Mix_FreeChunk(c.chunk);
        c.chunk = nullptr;
    }
    if (c.music != nullptr) {
        Mix_FreeMusic(c.music);
        c.music = nullptr;
        musicSource_ = 0;
    }
}

} // namespace updraft
