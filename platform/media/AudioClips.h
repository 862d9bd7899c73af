#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace updraft {

// A sound made in memory: interleaved samples in -1 .. 1.
struct AudioClip {
    std::vector<float> samples;
    int sampleRate = 48000;
    int channels = 1;
    // Changes whenever the clip under this name is replaced, so a backend knows its copy is stale.
    uint32_t revision = 0;
    // A clip made on first use: its length is known before its samples are.
    std::vector<float> (*render)() = nullptr;
    float renderedSeconds = 0.0f;

    float duration() const {
        if (render != nullptr) {
            return renderedSeconds;
        }
        return static_cast<float>(samples.size() / static_cast<size_t>(channels)) /
               static_cast<float>(sampleRate);
    }
};

// The game's sound clips by name. The game makes its clips at start-up; screen files name them.
class AudioClips {
public:
    // Adds or replaces a clip. Throws std::invalid_argument for a rate that is not positive, a channel
    // count other than 1 or 2, or samples that do not fill whole frames.
    static void add(const std::string& name, std::vector<float> samples, int sampleRate, int channels);
    // Adds a clip whose samples `render` makes the first time they are needed, so headless runs that
    // never play a sound never pay for making it. `seconds` is its length.
    static void addLazy(const std::string& name, float seconds, int sampleRate, int channels,
                        std::vector<float> (*render)());
    static bool exists(const std::string& name);
    // Seconds; 0 for an unknown clip.
    static float duration(const std::string& name);
    // The clip with its samples (made now if it is a lazy one).
    static const AudioClip* find(const std::string& name);
    // A lazy clip's samples made, without keeping them; safe on any thread, as rendering reads no
    // shared state.
    static AudioClip rendered(AudioClip lazy);
    static const std::map<std::string, AudioClip>& all() { return clips(); }
    static void remove(const std::string& name);

    // The clips the runtime itself needs: "ui/beep".
    static void registerBuiltinClips();

    // The clip as a 16-bit PCM WAV file, for backends that load sounds from files.
    static std::vector<uint8_t> encodeWav16(const AudioClip& clip);

private:
    static std::map<std::string, AudioClip>& clips();
};

} // namespace updraft
