/*
 * Drives the sound manager inside a small world whose screen loader builds one manager, with five
 * looping tracks and ten one-shot effects, on every load. The tests call its play and pause
 * methods through the shared instance, then read the outcome from the sources' play state and from
 * the mixer's decibel parameters. The clock, mixer, clip table and current preference store are
 * shared statics, so the fixture prepares them before the first screen loads and clears what it
 * set up afterwards. Music choices depend on the random generator, which the tests seed
 * themselves.
 */
#include "game/presentation/AudioManager.h"
#include "game/run/PrefKeys.h"
#include "platform/core/Random.h"
#include "platform/media/AudioClips.h"
#include "platform/media/Mixer.h"
#include "platform/media/SoundSource.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace updraft::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kTracks = 5;
constexpr int kSounds = 10;

float mixer(const char* parameter) {
    // No test here expects 1 dB, so a read that left the value unwritten would show as a mismatch.
    float dB = 1.0f;
    Mixer::getFloat(parameter, dB);
    return dB;
}

// Every screen of this world carries a sound manager, as the game's screens do.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        Mixer::reset();
        PrefStore::setCurrent(&prefs);
        // 4800 samples at 48000 a second make a mono clip of 0.1 s. The tests' frame counts are to
        // be read against that length.
        AudioClips::add("test/tone", std::vector<float>(4800, 0.1f), 48000, 1);
        world.setScreenLoader([this](World& w, int) {
            buildManager(w);
            ++builds;
            return true;
        });
        world.loadScreenNow(1);
    }
    void TearDown() override {
        AudioClips::remove("test/tone");
        // The store is a member of the fixture, so the shared pointer must be cleared before the
        // fixture goes.
        PrefStore::setCurrent(nullptr);
        Mixer::reset();
    }

    static SoundSource* source(World& w, WorldObject* parent, const std::string& name, bool loop) {
        auto* s = w.createObject(name, parent)->addComponent<SoundSource>();
        s->clip = {"test/tone"};
        s->loop = loop;
        return s;
    }
    static AudioManager* buildManager(World& w) {
        WorldObject* root = w.createObject("AudioManager");
        auto* manager = root->addComponent<AudioManager>();
        WorldObject* music = w.createObject("Music", root);
        WorldObject* sounds = w.createObject("Sounds", root);
        for (int n = 0; n < kTracks; ++n) {
            // Tables are filled in number order, so the index a test passes is also the number in
            // the source's name.
            manager->music.push_back(source(w, music, "Track" + std::to_string(n), true));
        }
        for (int n = 0; n < kSounds; ++n) {
            manager->sounds.push_back(source(w, sounds, "Sound" + std::to_string(n), false));
        }
        return manager;
    }

    // Valid only once a screen has loaded, because it dereferences the shared instance unchecked.
    AudioManager& manager() { return *AudioManager::instance; }
    // The one track playing, or nothing when none or several are.
    std::optional<int> playingTrack() {
        std::optional<int> found;
        for (int n = 0; n < kTracks; ++n) {
            if (manager().music[static_cast<size_t>(n)]->isPlaying()) {
                // A second playing track gives nothing, so comparing with ranNum catches
                // overlapping music as well as silence.
                if (found) {
                    return std::nullopt;
                }
                found = n;
            }
        }
        return found;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.frame(kDt, {});
        }
    }

    MemoryPrefStore prefs;
    // Declared after prefs, so it is destroyed first and the store outlives the components.
    World world;
    int builds = 0;
};

TEST_F(AudioManagerTest, RandomMusicNeverRepeatsTheLastTrackAndTheFirstIsNeverTrackZero) {
    for (uint64_t seed : {1u, 7u, 42u, 2024u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random::seed(seed);
        // Track 0 counts as the last one played, which is why the first call may not choose it.
        // From the second seed on, the track of the previous seed is still playing here, and the
        // first call has to stop it.
        manager().ranNum = 0;
        manager().m_numbers = {0, 1, 2, 3, 4};
        int previous = 0;
        for (int call = 0; call < 10; ++call) {
            manager().PlayRandomMusic();
            EXPECT_NE(manager().ranNum, previous) << "call " << call;
            EXPECT_EQ(playingTrack(), manager().ranNum) << "call " << call << ": only the new track plays";
            std::vector<int> numbers = manager().m_numbers;
            // A sorted copy shows that the manager may reorder its numbers but not lose or double
            // one.
            std::sort(numbers.begin(), numbers.end());
            EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 3, 4})) << "call " << call;
            previous = manager().ranNum;
        }
    }
}

TEST_F(AudioManagerTest, PlaySoundRestartsTheNumberedEffectAndIgnoresNumbersBeyondTheTable) {
    SoundSource* diamond = manager().sounds[3];
    manager().PlaySound(3);
    // Three frames are 0.05 s, half the clip, so the second call meets a source that is still
    // playing.
    frames(3);
    manager().PlaySound(3);
    EXPECT_EQ(diamond->playCount(), 2u);
    EXPECT_FLOAT_EQ(diamond->playTime(), 0.0f) << "a playing source starts again from its beginning";
    for (int n = 0; n < kSounds; ++n) {
        EXPECT_EQ(manager().sounds[static_cast<size_t>(n)]->isPlaying(), n == 3) << "sound " << n;
    }

    // The nearest numbers on either side of the valid 0 .. 9. The play counts below show that
    // neither reached a source.
    manager().PlaySound(-1);
    manager().PlaySound(kSounds);
    for (SoundSource* s : manager().sounds) {
        EXPECT_EQ(s->playCount(), s == diamond ? 2u : 0u);
    }
}

TEST_F(AudioManagerTest, PausingMutesOnlyTheEffectsAndResumingHonoursTheSoundSwitch) {
    struct Case {
        const char* name;
        std::optional<int> storedSound;
        float afterResume;
    };
    // A stored 0 means on and 1 means off; with nothing stored the effects count as on.
    for (const Case& c : {Case{"never chosen", std::nullopt, 0.0f}, Case{"sound on", 0, 0.0f},
                          Case{"sound off", 1, Mixer::kSilentDb}}) {
        SCOPED_TRACE(c.name);
        prefs.deleteAll();
        if (c.storedSound) {
            prefs.setInt(PrefKeys::Sound, *c.storedSound);
        }
        Mixer::reset();
        // Neither full level nor silence, so any write to the music parameter by a pause or a
        // resume would show.
        Mixer::setFloat("MusicMixer", -12.0f);
        manager().PlayRandomMusic();

        manager().PauseSoundOff();
        EXPECT_FLOAT_EQ(mixer("SoundMixer"), Mixer::kSilentDb);
        EXPECT_FLOAT_EQ(mixer("MusicMixer"), -12.0f);
        EXPECT_EQ(playingTrack(), manager().ranNum) << "music keeps playing through a pause";

        manager().PauseSoundOn();
        EXPECT_FLOAT_EQ(mixer("SoundMixer"), c.afterResume);
        EXPECT_FLOAT_EQ(mixer("MusicMixer"), -12.0f);
    }
}

TEST_F(AudioManagerTest, WithoutTheMixerPausingAndResumingChangeNothing) {
    manager().m_mixer = false;
    // Muting would give kSilentDb and resuming 0 dB, so -6 dB surviving both calls proves that
    // neither wrote.
    Mixer::setFloat("SoundMixer", -6.0f);
    manager().PauseSoundOff();
    EXPECT_FLOAT_EQ(mixer("SoundMixer"), -6.0f);
    manager().PauseSoundOn();
    EXPECT_FLOAT_EQ(mixer("SoundMixer"), -6.0f);
}

TEST_F(AudioManagerTest, ASecondSoundManagerRemovesItselfAndTheFirstKeepsItsTrackAcrossTheLoad) {
    AudioManager* first = AudioManager::instance;
    ASSERT_NE(first, nullptr);
    // One manager is 18 objects: the root, its two groups, five tracks and ten effects. Any part
    // of a newcomer left behind would raise the count.
    const size_t objects = world.objectCount();
    Random::seed(5);
    manager().PlayRandomMusic();
    const int track = manager().ranNum;
    // Half a second is five lengths of the clip, so the track is still playing only because it
    // loops.
    frames(30);

    world.loadScreen(2);
    frames(2);

    EXPECT_EQ(AudioManager::instance, first);
    EXPECT_EQ(builds, 2) << "the new screen brought a sound manager of its own";
    EXPECT_EQ(world.objectCount(), objects) << "the newcomer went with its whole object";
    EXPECT_EQ(manager().ranNum, track);
    EXPECT_EQ(playingTrack(), track);
    EXPECT_EQ(manager().music[static_cast<size_t>(track)]->playCount(), 1u) << "the track was not restarted";
}

} // namespace
} // namespace updraft::test
