/*
 * Checks when a SoundSource counts as playing, and how Mixer and AudioClips answer, without
 * opening an audio device. Playing is worked out from the clip's length and the frames stepped, so
 * the fixture registers a clip of known length and the tests step the world around its end. Clips
 * and mixer levels are global: tests remove the clips they add, and SetUp resets the time scale
 * and the levels that an earlier test may have left changed.
 */
#include "media/MediaTestSupport.h"

#include "platform/media/AudioClips.h"
#include "platform/media/Mixer.h"
#include "platform/media/SoundSource.h"
#include "platform/world/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace updraft::test {
namespace {

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        Mixer::reset();
        // Half a second at 1 kHz.
        AudioClips::add("test/half", std::vector<float>(500, 0.25f), 1000, 1);
    }
    void TearDown() override { AudioClips::remove("test/half"); }

    // Also stores the new object in the fixture's object field, so that a test can deactivate the
    // object behind the source. A second call would replace it.
    SoundSource* source(bool loop = false) {
        object = world.createObject("Speaker");
        auto* s = object->addComponent<SoundSource>();
        s->clip = {"test/half"};
        s->loop = loop;
        return s;
    }

    World world;
    WorldObject* object = nullptr;
};

TEST_F(SoundTest, AOneShotPlaysForItsClipsLengthInUnscaledTime) {
    SoundSource* s = source();
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Time::setTimeScale(0.0f);
    // The clip lasts 30 frames at 60 a second, so frame 29 is just inside it and frame 31 just
    // past it. The time scale of 0 shows that scaled time plays no part.
    stepFrames(world, 29);
    EXPECT_TRUE(s->isPlaying());
    stepFrames(world, 2);
    EXPECT_FALSE(s->isPlaying()) << "a paused game does not hold sounds";

    s->Play();
    stepFrames(world, 20);
    s->Play();
    // 40 frames have passed since the first Play, more than the clip's 30, but only 20 since the
    // second.
    stepFrames(world, 20);
    EXPECT_TRUE(s->isPlaying()) << "Play restarts a playing source from the beginning";
}

TEST_F(SoundTest, ALoopPlaysUntilStopped) {
    SoundSource* s = source(true);
    s->Play();
    // 180 frames are 3 seconds, six times the clip's length.
    stepFrames(world, 180);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(SoundTest, DisablingTheSourceOrDeactivatingItsObjectStopsIt) {
    SoundSource* s = source(true);
    s->Play();
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    // This Play is dropped, not kept for later.
    s->Play();
    EXPECT_FALSE(s->isPlaying()) << "a disabled source does not play";

    s->setEnabled(true);
    s->Play();
    object->setActive(false);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(SoundTest, PlayOnActivatePlaysEachTimeItIsSwitchedOn) {
    SoundSource* s = source(true);
    s->playOnActivate = true;
    // Setting the flag on a source that is already on starts nothing; it takes the switch from off
    // to on.
    EXPECT_FALSE(s->isPlaying());
    s->setEnabled(false);
    s->setEnabled(true);
    EXPECT_TRUE(s->isPlaying());
    uint32_t plays = s->playCount();
    object->setActive(false);
    object->setActive(true);
    EXPECT_TRUE(s->isPlaying());
    // The count, not just isPlaying, shows that one activation starts the sound exactly once.
    EXPECT_EQ(s->playCount(), plays + 1);
}

TEST_F(SoundTest, ASourceWithoutAClipNeverPlays) {
    SoundSource* s = source();
    s->clip = {};
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    // An id that is not registered behaves like an empty one: Play does nothing and throws
    // nothing.
    s->clip = {"test/unknown"};
    s->Play();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(SoundTest, TheMixerHasTheTwoParametersAtZeroDecibels) {
    // Starts away from 0 so that the check below proves getFloat wrote the value.
    float dB = 1.0f;
    ASSERT_TRUE(Mixer::getFloat("MusicMixer", dB));
    EXPECT_EQ(dB, 0.0f);
    EXPECT_TRUE(Mixer::setFloat("SoundMixer", -80.0f));
    ASSERT_TRUE(Mixer::getFloat("SoundMixer", dB));
    EXPECT_EQ(dB, -80.0f);
    EXPECT_FALSE(Mixer::setFloat("VoiceMixer", 0.0f));
    EXPECT_FALSE(Mixer::getFloat("VoiceMixer", dB));
}

TEST_F(SoundTest, DecibelsMapToGain) {
    // The gain is 10^(dB/20), so -20 dB gives 0.1. It is capped at 1 above 0 dB, and is 0 from -80
    // dB down and for NaN.
    const std::pair<float, float> cases[] = {
        {0.0f, 1.0f},     {6.0f, 1.0f},   {-6.0206f, 0.5f}, {-20.0f, 0.1f},
        {-60.0f, 0.001f}, {-80.0f, 0.0f}, {-200.0f, 0.0f},  {std::nanf(""), 0.0f},
    };
    for (auto [dB, gain] : cases) {
        EXPECT_NEAR(Mixer::gain(dB), gain, 1e-4f) << dB << " dB";
    }
}

TEST_F(SoundTest, ClipsKnowTheirLengthAndRejectBadSamples) {
    AudioClips::add("test/stereo", std::vector<float>(9600, 0.0f), 48000, 2);
    // 9600 samples over 2 channels are 4800 per channel, and 4800 / 48000 is 0.1 s.
    EXPECT_FLOAT_EQ(AudioClips::duration("test/stereo"), 0.1f);
    EXPECT_EQ(AudioClips::duration("test/none"), 0.0f);
    // Refused in turn: three samples that do not divide into two channels, a rate of 0, and three
    // channels. A refused clip leaves no entry behind.
    EXPECT_THROW(AudioClips::add("test/bad", {0.0f, 0.0f, 0.0f}, 48000, 2), std::invalid_argument);
    EXPECT_THROW(AudioClips::add("test/bad", {0.0f}, 0, 1), std::invalid_argument);
    EXPECT_THROW(AudioClips::add("test/bad", {0.0f}, 48000, 3), std::invalid_argument);
    EXPECT_FALSE(AudioClips::exists("test/bad"));
    AudioClips::remove("test/stereo");

    AudioClips::registerBuiltinClips();
    EXPECT_GT(AudioClips::duration("ui/beep"), 0.05f);
}

// Counts the renders, so the test can tell when the samples are made and how often. The 2205
// samples match the declared 0.05 s at 44100 Hz.
int lazyRenders = 0;
std::vector<float> renderLazyTone() {
    ++lazyRenders;
    return std::vector<float>(2205, 0.25f);
}

TEST_F(SoundTest, ALazyClipIsMadeOnlyWhenItsSamplesAreNeeded) {
    lazyRenders = 0;
    AudioClips::addLazy("test/lazy", 0.05f, 44100, 1, renderLazyTone);
    EXPECT_TRUE(AudioClips::exists("test/lazy"));
    EXPECT_FLOAT_EQ(AudioClips::duration("test/lazy"), 0.05f);
    EXPECT_EQ(lazyRenders, 0) << "knowing the length must not make the samples";
    const AudioClip* clip = AudioClips::find("test/lazy");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples.size(), 2205u);
    AudioClips::find("test/lazy");
    EXPECT_EQ(lazyRenders, 1) << "made once";
    AudioClips::remove("test/lazy");
}

TEST_F(SoundTest, ScreenFilesGetAnErrorForAnUnknownGroupOrClip) {
    ensureAudioComponentsRegistered();
    SoundSource* s = source();
    TestFieldContext ctx;
    loadFields(*s, {{"group", "Music"}, {"clip", "test/half"}}, ctx);
    EXPECT_TRUE(ctx.errors.empty());
    EXPECT_TRUE(s->isMusic());
    loadFields(*s, {{"group", "Voice"}, {"clip", "test/none"}}, ctx);
    // Errors pile up in ctx, and the first load left none, so these two are from the second load.
    // Their order is compared too: the clip's error comes before the group's.
    EXPECT_EQ(ctx.errors, (std::vector<std::string>{"unknown sound clip 'test/none'",
                                                    "expected one of \"Sound\", \"Music\""}));
}

} // namespace
} // namespace updraft::test
