/*
 * Keeps the game's sound clips in one map shared by the whole process and turns them into samples
 * or WAV bytes. A clip enters through add with its samples, or through addLazy with a function
 * that makes them. The first find of a lazy clip runs that function and stores the result in the
 * map, while rendered works on its own copy and leaves the map alone. Neither the map nor the
 * revision counter is locked, so calls that touch them must not overlap across threads.
 */
#include "platform/media/AudioClips.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace updraft {

namespace {
// Starts at 1, so the first clip added already differs from the 0 of a default AudioClip.
uint32_t nextRevision = 1;

// Little-endian writes into a buffer sized up front.
class ByteWriter {
public:
    // The writes do not check bounds, so size must cover every byte written afterwards.
    explicit ByteWriter(size_t size) : bytes_(size) {}
    void u16(uint32_t v) {
        bytes_[at_++] = static_cast<uint8_t>(v & 0xff);
        bytes_[at_++] = static_cast<uint8_t>((v >> 8) & 0xff);
    }
    void u32(uint32_t v) {
        u16(v & 0xffff);
        u16(v >> 16);
    }
    // A four-letter literal is an array of five; its closing zero is not written.
    void tag(const char (&t)[5]) {
        for (int n = 0; n < 4; ++n) {
            bytes_[at_++] = static_cast<uint8_t>(t[n]);
        }
    }
    std::vector<uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
    size_t at_ = 0;
};

std::vector<float> makeBeep() {
    constexpr int rate = 48000;
    constexpr float seconds = 0.12f;
    constexpr float pitch = 880.0f;
    // 0.12 s at 48000 Hz gives 5760 samples.
    const int count = static_cast<int>(seconds * rate);
    std::vector<float> samples(static_cast<size_t>(count));
    for (int n = 0; n < count; ++n) {
        float t = static_cast<float>(n) / rate;
        // A 5 ms attack and a fast decay keep the edges free of clicks.
        float envelope = std::min(1.0f, t / 0.005f) * std::exp(-t * 30.0f);
        samples[static_cast<size_t>(n)] =
            0.5f * envelope * std::sin(2.0f * std::numbers::pi_v<float> * pitch * t);
    }
    return samples;
}
} // namespace

std::map<std::string, AudioClip>& AudioClips::clips() {
    static std::map<std::string, AudioClip> store;
    return store;
}

void AudioClips::add(const std::string& name, std::vector<float> samples, int sampleRate, int channels) {
    if (sampleRate <= 0) {
        throw std::invalid_argument("sound clip '" + name + "': the sample rate must be positive");
    }
    if (channels != 1 && channels != 2) {
        throw std::invalid_argument("sound clip '" + name + "': 1 or 2 channels, not " +
                                    std::to_string(channels));
    }
    // The channel check has to come first, because this divides by channels.
    if (samples.size() % static_cast<size_t>(channels) != 0) {
        throw std::invalid_argument("sound clip '" + name + "': the samples do not fill whole frames");
    }
    // The whole entry is replaced, so a render function left by an earlier addLazy is dropped too.
    clips()[name] = AudioClip{std::move(samples), sampleRate, channels, nextRevision++};
}

bool AudioClips::exists(const std::string& name) {
    return clips().count(name) != 0;
}

void AudioClips::addLazy(const std::string& name, float seconds, int sampleRate, int channels,
                         std::vector<float> (*render)()) {
    // An empty sample list passes the whole-frame check, so add still validates the rate and
    // channels here. render is set afterwards because add leaves it null.
    add(name, {}, sampleRate, channels);
    AudioClip& clip = clips()[name];
    clip.render = render;
    clip.renderedSeconds = seconds;
}

float AudioClips::duration(const std::string& name) {
    auto it = clips().find(name);
    return it != clips().end() ? it->second.duration() : 0.0f;
}

const AudioClip* AudioClips::find(const std::string& name) {
    auto it = clips().find(name);
    if (it == clips().end()) {
        return nullptr;
    }
    AudioClip& clip = it->second;
    if (clip.render != nullptr) {
        // The entry keeps its address and revision, and render is null afterwards, so later calls
        // skip this step.
        clip = rendered(std::move(clip));
    }
    return &clip;
}

AudioClip AudioClips::rendered(AudioClip lazy) {
    if (lazy.render == nullptr) {
        return lazy;
    }
    std::vector<float> samples = lazy.render();
    // An incomplete last frame is cut off: 7 stereo samples become 6.
    if (samples.size() % static_cast<size_t>(lazy.channels) != 0) {
        samples.resize(samples.size() - samples.size() % static_cast<size_t>(lazy.channels));
    }
    lazy.samples = std::move(samples);
    lazy.render = nullptr;
    return lazy;
}

void AudioClips::remove(const std::string& name) {
    clips().erase(name);
}

void AudioClips::registerBuiltinClips() {
    add("ui/beep", makeBeep(), 48000, 1);
}

// Does not render: a clip that is still lazy gives a header with no data, so pass it through find
// or rendered first.
std::vector<uint8_t> AudioClips::encodeWav16(const AudioClip& clip) {
    const auto channels = static_cast<uint32_t>(clip.channels);
    const auto rate = static_cast<uint32_t>(clip.sampleRate);
    const auto dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    ByteWriter out(44 + size_t{dataBytes});
    out.tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes of the 44-byte header. One mono second at
    // 48000 Hz has 96000 data bytes, so this is 96036.
    out.u32(36 + dataBytes);
    out.tag("WAVE");
    out.tag("fmt ");
    out.u32(16);
    out.u16(1); // PCM
    out.u16(channels);
    out.u32(rate);
    out.u32(rate * channels * 2);
    out.u16(channels * 2);
    out.u16(16);
    out.tag("data");
    out.u32(dataBytes);
    for (float s : clip.samples) {
        // Without the clamp a sample beyond full scale would not fit 16 bits. 1.0 becomes 32767
        // and -1.0 becomes -32767.
        auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        out.u16(static_cast<uint16_t>(v));
    }
    return out.take();
}

} // namespace updraft
