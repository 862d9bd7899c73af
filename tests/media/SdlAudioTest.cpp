/*
 * Checks the SDL side of sound against real SDL drivers chosen through environment variables:
 * dummy for playing state, disk for the samples themselves, and an unknown name for failure. A
 * test sets the variable, opens SdlAudio, changes SoundSource components in the world and calls
 * sync, which carries those changes over to SDL, so voice counts and Mix_PlayingMusic are read
 * after a sync. The mixer is shared between tests, so the fixture resets it before and after each
 * one.
 */
#include "media/MediaTestSupport.h"

#include "platform/media/AudioClips.h"
#include "platform/media/Mixer.h"
#include "platform/media/SoundSource.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/world/Time.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace updraft::test {
namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // The old value, or its absence, is noted before it is overwritten, so the destructor can tell
    // an unset variable from an empty one. Only the pointer to the name is kept, so the name must
    // outlive the object, as a string literal does.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        Mixer::reset();
        AudioClips::registerBuiltinClips();
    }
    void TearDown() override { Mixer::reset(); }

    // The source is set up but not started, so a test decides when Play comes relative to open and
    // sync. The world owns it.
    SoundSource* speaker(const char* group = "Sound", bool loop = false) {
        auto* s = world.createObject(std::string(group) + "Speaker")->addComponent<SoundSource>();
        s->clip = {"ui/beep"};
        s->group = group;
        s->loop = loop;
        return s;
    }

    // Plays the beep through the disk driver and returns the loudest sample that was written (the mix is
    // in floats, full scale 1).
    float loudestCaptured(float soundMixerDb) {
        // The process id keeps test processes running at the same time from writing to one file.
        std::filesystem::path file =
            std::filesystem::temp_directory_path() / ("updraft-audio-" + std::to_string(::getpid()) + ".raw");
        // Both variables must be in place before the device opens. Being declared before audio,
        // they are restored only after it is destroyed.
        ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        ScopedEnv out("SDL_DISKAUDIOFILE", file.string());
        SdlAudio audio;
        if (!audio.open()) {
            // A peak is never below 0, so -1 can stand for a device that did not open.
            return -1.0f;
        }
        Mixer::setFloat("SoundMixer", soundMixerDb);
        speaker()->Play();
        for (int n = 0; n < 20; ++n) {
            stepFrames(world, 1);
            audio.sync(world);
            // The device runs in real time, so frames alone are not enough: 20 rounds of 15 ms
            // give it about 0.3 s to write the beep.
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
        // Closing ends the writing, so the file is complete when it is read.
        audio.close();
        std::ifstream in(file, std::ios::binary);
        float loudest = 0.0f;
        float sample = 0.0f;
        while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
            loudest = std::max(loudest, std::fabs(sample));
        }
        std::filesystem::remove(file);
        return loudest;
    }

    World world;
};

TEST_F(SdlAudioTest, DecibelsMapToMixerVolumes) {
    // Full volume is 128 and the gain is 10^(dB/20): -20 dB gives 0.1, and 0.1 * 128 = 12.8 rounds
    // to 13. Levels above 0 dB stay at 128.
    const std::pair<float, int> cases[] = {
        {0.0f, 128}, {3.0f, 128}, {-6.0206f, 64}, {-20.0f, 13}, {-79.9f, 0}, {-80.0f, 0}, {-120.0f, 0},
    };
    for (auto [dB, volume] : cases) {
        EXPECT_EQ(SdlAudio::mixVolumeOfDb(dB), volume) << dB << " dB";
    }
    EXPECT_EQ(SdlAudio::mixVolume(2.0f), 128);
    EXPECT_EQ(SdlAudio::mixVolume(-1.0f), 0);
}

TEST_F(SdlAudioTest, WithoutADeviceEveryCallIsHarmless) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    SdlAudio audio;
    EXPECT_FALSE(audio.open());
    EXPECT_FALSE(audio.hasDevice());
    speaker()->Play();
    audio.sync(world);
    audio.pauseAll(true);
    audio.pauseAll(false);
    audio.close();
    EXPECT_EQ(audio.voicesPlaying(), 0);
}

TEST_F(SdlAudioTest, PlaysAndStopsSourcesOnTheDummyDriver) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlAudio audio;
    ASSERT_TRUE(audio.open()) << SDL_GetError();
    SoundSource* effect = speaker("Sound", true);
    SoundSource* music = speaker("Music", true);
    effect->Play();
    music->Play();
    audio.sync(world);
    EXPECT_EQ(audio.voicesPlaying(), 1) << "music goes through the music stream, not a channel";
    EXPECT_EQ(Mix_PlayingMusic(), 1);

    // A repeated pause and a Play while paused must not upset the state: after the resume, the
    // stops below still have to reach both sounds.
    audio.pauseAll(true);
    audio.pauseAll(true);
    effect->Play();
    audio.sync(world);
    audio.pauseAll(false);

    effect->Stop();
    music->setEnabled(false);
    audio.sync(world);
    EXPECT_EQ(audio.voicesPlaying(), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);

    effect->Play();
    audio.sync(world);
    // Stop is not called here, so the sync itself has to notice that the source is gone.
    world.destroy(&effect->object());
    audio.sync(world);
    EXPECT_EQ(audio.voicesPlaying(), 0) << "a source going away stops its sound";
    audio.close();
    EXPECT_FALSE(audio.hasDevice());
}

std::thread::id g_trackMadeOn;

// 48000 mono samples at 48000 Hz make the one second that the test declares to addLazy. The thread
// that runs this is noted for the comparison at the end.
std::vector<float> quietSecond() {
    g_trackMadeOn = std::this_thread::get_id();
    return std::vector<float>(48000, 0.0f);
}

// A track made on first use is made away from the frame that asks for it, which does not wait for it;
// the music starts on a later frame, once it is made.
TEST_F(SdlAudioTest, ALazyTrackIsMadeOffTheFrameAndStartsOnceMade) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    AudioClips::addLazy("test/lazy-track", 1.0f, 48000, 1, &quietSecond);
    SoundSource* music = speaker("Music", true);
    music->clip = {"test/lazy-track"};
    music->Play();
    SdlAudio audio;
    ASSERT_TRUE(audio.open()) << SDL_GetError();

    audio.sync(world);
    EXPECT_EQ(Mix_PlayingMusic(), 0) << "the frame that asked for the track did not wait for it";
    // Music starts only inside a sync, so each round sleeps 5 ms and syncs again. The limit of
    // 2000 rounds ends a hopeless wait after about 10 seconds.
    for (int n = 0; n < 2000 && Mix_PlayingMusic() == 0; ++n) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        audio.sync(world);
    }
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_NE(g_trackMadeOn, std::this_thread::get_id());
    audio.close();
    AudioClips::remove("test/lazy-track");
}

TEST_F(SdlAudioTest, ClipsBecomeWavFilesThatSdlReads) {
    const AudioClip* beep = AudioClips::find("ui/beep");
    ASSERT_NE(beep, nullptr);
    std::vector<uint8_t> wav = AudioClips::encodeWav16(*beep);
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    // SDL reads wav in place, so the vector must live through the load. The argument 1 makes SDL
    // free the reader itself.
    ASSERT_NE(
        SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &spec, &data, &bytes),
        nullptr)
        << SDL_GetError();
    EXPECT_EQ(spec.freq, beep->sampleRate);
    EXPECT_EQ(spec.channels, beep->channels);
    EXPECT_EQ(spec.format, AUDIO_S16LSB);
    // Each sample takes two bytes in 16-bit form.
    EXPECT_EQ(bytes, beep->samples.size() * 2);
    SDL_FreeWAV(data);
}

TEST_F(SdlAudioTest, TheDiskDriverCapturesWhatPlayedAtTheSoundMixersLevel) {
    float loud = loudestCaptured(0.0f);
    if (loud < 0.0f) {
        GTEST_SKIP() << "this SDL has no disk audio driver";
    }
    EXPECT_GT(loud, 0.12f) << "the beep peaks near half of full scale";
    EXPECT_EQ(loudestCaptured(Mixer::kSilentDb), 0.0f) << "-80 dB silences the effects";
}

} // namespace
} // namespace updraft::test
