#pragma once

#include "platform/media/MixLimiter.h"

#include <SDL_mixer.h>

#include <cstdint>
#include <future>
#include <map>
#include <string>
#include <vector>

namespace updraft {

class SoundSource;
class World;

// Plays what the world's sound sources and the mixer parameters say, through SDL_mixer. Sources of the
// "Sound" group get channels of their own; the "Music" group goes through the one music stream. Without
// an audio device every call does nothing and the game plays on silently. The final mix goes through a
// limiter, and the music is lowered while an outside-services screen is up.
class SdlAudio {
public:
    SdlAudio() = default;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio();

    // False (with a note on stderr) when there is no audio device.
    bool open();
    // Once a frame, after the world's frame: starts, stops and sets the volume of what plays.
    void sync(World& world);
    void close();
    bool hasDevice() const { return open_; }
    // Focus lost or regained. Safe to call twice.
    void pauseAll(bool paused);

    // SDL_mixer's 0 .. 128 for a linear gain 0 .. 1 (held in that range).
    static int mixVolume(float gain);
    // The same for a mixer level in dB (-80 dB or less is 0).
    static int mixVolumeOfDb(float dB);

    // Channels held by sound sources now (for tests and the debug overlay).
    int voicesPlaying() const { return static_cast<int>(voices_.size()); }

private:
    struct CachedClip {
        uint32_t revision = 0;
        std::vector<uint8_t> wav; // kept: the music stream reads from it while it plays
        // A music's WAV being made on a thread of its own.
        std::future<std::vector<uint8_t>> making;
        Mix_Chunk* chunk = nullptr;
        Mix_Music* music = nullptr;
    };
    struct Voice {
        uint64_t source;
        uint32_t playCount;
        int channel;
        int volume;
        bool seen;
    };

    CachedClip* cached(const std::string& clip);
    Mix_Chunk* chunkFor(const std::string& clip);
    Mix_Music* musicFor(const std::string& clip);
    CachedClip* preparedMusic(const std::string& clip);
    void freeClip(CachedClip& c);
    void applyMixer();
    void syncSound(const SoundSource& s);
    void startVoice(const SoundSource& s, Voice* voice);
    void syncMusic(const SoundSource* music);
    void releaseUnseenVoices();
    int freeChannel();

    std::map<std::string, CachedClip> clips_;
    std::vector<Voice> voices_;
    std::vector<uint64_t> channelOwner_; // a source id, 0 = free
    std::vector<SoundSource*> scratch_;
    uint64_t musicSource_ = 0;
    uint32_t musicPlays_ = 0;
    int masterVolume_ = -1;
    int musicVolume_ = -1;
    MixLimiter limiter_;
    bool open_ = false;
    bool paused_ = false;
};

} // namespace updraft
