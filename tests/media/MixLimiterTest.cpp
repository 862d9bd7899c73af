/*
 * Checks that loud sound is held below full scale, first on the limiter alone with generated
 * tones, then through the whole path from sound sources to SDL's output. The second test has SDL
 * write its output to a temporary file and measures the peak of what was written. It touches
 * process-wide state, the clock, the mixer and environment variables, so it resets the first two
 * at the start and scopes the last.
 */
#include "media/MediaTestSupport.h"

#include "game/presentation/GameClips.h"
#include "platform/media/AudioClips.h"
#include "platform/media/MixLimiter.h"
#include "platform/media/Mixer.h"
#include "platform/media/SoundSource.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/world/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace updraft::test {
namespace {

// 10^(-1/20) is about 0.891.
constexpr float kMinusOneDb = 0.891f;

// Interleaved left and right, so a frame is two floats. The right side is half the left, which
// leaves the peak on the left.
std::vector<float> stereoSine(float amplitude, size_t frames) {
    std::vector<float> out(2 * frames);
    for (size_t n = 0; n < frames; ++n) {
        out[2 * n] = amplitude * std::sin(0.05f * static_cast<float>(n));
        out[2 * n + 1] = 0.5f * out[2 * n];
    }
    return out;
}

float peakOf(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) {
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

TEST(MixLimiter, HoldsATooLoudMixAtTheCeilingAndLeavesAQuietOneAlone) {
    MixLimiter limiter(44100);
    std::vector<float> loud = stereoSine(3.0f, 44100);
    // The length is in frames, not floats, hence the halving.
    limiter.process(loud.data(), loud.size() / 2);
    EXPECT_LE(peakOf(loud), MixLimiter::kCeiling + 1e-6f);
    EXPECT_GT(peakOf(loud), 0.8f) << "limited, not silenced";

    // Two seconds of a quiet tone after it: the gain has come back, the tone passes untouched.
    std::vector<float> quiet = stereoSine(0.5f, 2 * 44100);
    // Copied first because the limiter works in place.
    const std::vector<float> original = quiet;
    limiter.process(quiet.data(), quiet.size() / 2);
    // Only the end is compared, as the gain is still recovering from the loud part at the start.
    EXPECT_NEAR(quiet.back(), original.back(), 1e-3f);
    EXPECT_GT(limiter.gain(), 0.999f);
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // setenv copies the value, but only the pointer to the name is kept, so the name must outlive
    // the object; the callers pass literals.
    ScopedEnv(const char* name, const std::string& value) : name_(name) { setenv(name, value.c_str(), 1); }
    ~ScopedEnv() { unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
};

// The six explosions at once over the music, at their places in the game's mix, rendered by SDL's disk
// driver (faster than real time): what the speakers would get.
TEST(MixLimiter, AStackOfExplosionsOverTheMusicNeverReachesFullScale) {
    Time::reset();
    Mixer::reset();
    AudioClips::registerBuiltinClips();
    registerGameClips();
    // The process id keeps test runs side by side from writing to one file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("updraft-mix-" + std::to_string(::getpid()) + ".raw");
    // These must be set before audio.open(), when SDL picks its driver and output file.
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv out("SDL_DISKAUDIOFILE", file.string());
    ScopedEnv delay("SDL_DISKAUDIODELAY", "4");
    World world;
    float sumOfPeaks = 0.0f;
    {
        SdlAudio audio;
        if (!audio.open()) {
            GTEST_SKIP() << "this SDL has no disk audio driver";
        }
        auto* music = world.createObject("Music")->addComponent<SoundSource>();
        music->clip = {"music/track1"};
        music->group = "Music";
        music->loop = true;
        music->volume = 1.0f;
        music->Play();
        for (int n = 1; n <= 6; ++n) {
            auto* boom = world.createObject("Boom")->addComponent<SoundSource>();
            boom->clip = {"sfx/explosion" + std::to_string(n)};
            boom->volume = 1.0f;
            boom->Play();
            // Adds up the raw clip peaks to show that the mix really needs limiting; otherwise the
            // ceiling check could pass with the limiter doing nothing.
            sumOfPeaks += peakOf(AudioClips::find(boom->clip.name)->samples);
        }
        for (int n = 0; n < 30; ++n) {
            stepFrames(world, 1);
            // Follows the step so that the audio side sees the sources as this frame left them.
            // The sleep then gives SDL's audio thread time to write.
            audio.sync(world);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Closed before the file is read, so that the capture is complete.
        audio.close();
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<float> mix;
    float sample = 0.0f;
    // The capture is read as bare floats with no header; an incomplete float at the end fails the
    // read and is dropped.
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
        mix.push_back(sample);
    }
    std::filesystem::remove(file);
    ASSERT_GT(mix.size(), 44100u) << "a second of the mix at least";
    EXPECT_GT(sumOfPeaks, 1.5f) << "summed as they are, the explosions would clip";
    // The upper bound alone would pass on silence, so a lower one follows.
    EXPECT_LT(peakOf(mix), kMinusOneDb);
    EXPECT_GT(peakOf(mix), 0.5f) << "the explosions are in the capture";
    // The mixer's state is global and would carry over into later tests.
    Mixer::reset();
}

} // namespace
} // namespace updraft::test
