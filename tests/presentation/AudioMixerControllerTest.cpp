/*
 * Checks the two settings switches, music and sound, in the places where a choice shows: the
 * controller's flag, the mixer level, the button's picture and the preference store. The fixture
 * first puts the mixer and pictures at preset values that no switch would produce, then builds the
 * controller and runs one frame, in which the stored choices are applied. A SwitchView describes
 * each switch, so the same helpers serve both. In the store 0 means on and 1 means off, and a
 * missing key counts as on.
 */
#include "game/presentation/AudioMixerController.h"
#include "game/run/PrefKeys.h"
#include "platform/media/Image.h"
#include "platform/media/Mixer.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace updraft::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;
// What the level data shows and sets before the switches read the stored choice.
constexpr float kPresetDb = -20.0f;
const std::string kPresetSprite = "ui/preset";

float mixer(const char* parameter) {
    // Not a level expected anywhere here, so an unwritten result cannot pass.
    float dB = 1.0f;
    Mixer::getFloat(parameter, dB);
    return dB;
}

// One of the two switches, as the tests see it.
struct SwitchView {
    const char* name;
    const char* key;
    const char* parameter;
    // Index into audioBtns, which build() fills with the music button first.
    int button;
    std::string onSprite;
    std::string offSprite;
    // Pointer to the controller's flag for this switch, which lets state() read either one.
    bool AudioMixerController::*state;
};

const SwitchView kMusic{"music",       PrefKeys::Music,          "MusicMixer", 0, "ui/musicOn",
                        "ui/musicOff", &AudioMixerController::on};
const SwitchView kSound{
    "sound", PrefKeys::Sound, "SoundMixer", 1, "ui/soundOn", "ui/soundOff", &AudioMixerController::onSound};

class AudioMixerControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        PrefStore::setCurrent(&prefs);
        fresh();
    }
    // No stored choice, and the mixer as the level data left it (one case of a table).
    void fresh() {
        // Clears what an earlier case stored; without this a "missing" case would find the old
        // choice.
        prefs.deleteAll();
        Mixer::setFloat("MusicMixer", kPresetDb);
        Mixer::setFloat("SoundMixer", kPresetDb);
    }
    void TearDown() override {
        PrefStore::setCurrent(nullptr);
        Mixer::reset();
    }

    void toggle(const SwitchView& s) {
        // Switches are told apart by address, so callers must pass kMusic or kSound themselves. A
        // copy of kMusic would toggle the sound.
        if (&s == &kMusic) {
            controller->MusicSwitch();
        } else {
            controller->SoundSwitch();
        }
    }

    // The settings' switches, built as a screen builds them; their first frame runs with `firstFrame`.
    void build(bool firstFrame = true) {
        world.beginBatch();
        WorldObject* settings = world.createObject("Settings");
        controller = settings->addComponent<AudioMixerController>();
        // Both flags start as off, so a switch found on after the first frame was set by the
        // controller.
        controller->on = false;
        controller->onSound = false;
        for (const char* name : {"MusicBtn", "SoundBtn"}) {
            auto* image = world.createObject(name, settings)->addComponent<Image>();
            image->sprite = {kPresetSprite};
            controller->audioBtns.push_back(image);
        }
        // Gives the order music on, music off, sound on, sound off: the picture for sound off is
        // at index 3.
        for (const SwitchView* s : {&kMusic, &kSound}) {
            controller->sprites.push_back({s->onSprite});
            controller->sprites.push_back({s->offSprite});
        }
        world.endBatch();
        // Skipping the frame lets a test change the controller before the stored choices are
        // applied.
        if (firstFrame) {
            world.frame(kDt, {});
        }
    }

    bool state(const SwitchView& s) { return controller->*s.state; }
    const std::string& shown(const SwitchView& s) {
        return controller->audioBtns[static_cast<size_t>(s.button)]->sprite.name();
    }
    void expectOn(const SwitchView& s, bool on) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(state(s), on);
        EXPECT_FLOAT_EQ(mixer(s.parameter), on ? 0.0f : Mixer::kSilentDb);
        EXPECT_EQ(shown(s), on ? s.onSprite : s.offSprite);
    }
    // All three values are as build() and fresh() left them, which shows that the controller
    // skipped this switch altogether.
    void expectPreset(const SwitchView& s) {
        SCOPED_TRACE(s.name);
        EXPECT_FALSE(state(s));
        EXPECT_FLOAT_EQ(mixer(s.parameter), kPresetDb);
        EXPECT_EQ(shown(s), kPresetSprite);
    }

    MemoryPrefStore prefs;
    World world;
    AudioMixerController* controller = nullptr;
};

TEST_F(AudioMixerControllerTest, TheFirstFrameAppliesEachStoredChoiceAndLeavesUnknownValuesAlone) {
    // A value of 2 is never written by the game: that switch stays as the level data set it.
    struct Case {
        std::optional<int> music;
        std::optional<int> sound;
    };
    // In the first case music has no entry and must come out on, while sound is stored as 1 and
    // must come out off. The cases with a 2 pair it with a valid value, so skipping one switch
    // must not stop the other.
    for (const Case& c : {Case{std::nullopt, 1}, Case{1, 0}, Case{2, 1}, Case{0, 2}}) {
        SCOPED_TRACE("music " + (c.music ? std::to_string(*c.music) : "missing") + ", sound " +
                     (c.sound ? std::to_string(*c.sound) : "missing"));
        fresh();
        for (auto [key, value] : {std::pair{kMusic.key, c.music}, std::pair{kSound.key, c.sound}}) {
            if (value) {
                prefs.setInt(key, *value);
            }
        }
        build();
        for (auto [view, value] : {std::pair{&kMusic, c.music}, std::pair{&kSound, c.sound}}) {
            if (value.value_or(0) == 2) {
                expectPreset(*view);
            } else {
                expectOn(*view, value.value_or(0) == 0);
            }
        }
        // Each case builds its own settings object, so the old one goes first, with a frame run
        // before the next build. The controller pointer must not be used again until then.
        world.destroy(&controller->object());
        world.frame(kDt, {});
    }
}

TEST_F(AudioMixerControllerTest, EachSwitchStoresItsChoiceSetsItsMixerAndShowsItsPicture) {
    for (const SwitchView* s : {&kMusic, &kSound}) {
        SCOPED_TRACE(s->name);
        const SwitchView& other = s == &kMusic ? kSound : kMusic;
        fresh();
        build();

        toggle(*s);
        expectOn(*s, false);
        // The fallback of -1 keeps a missing entry from passing as either choice.
        EXPECT_EQ(prefs.getInt(s->key, -1), 1);
        expectOn(other, true);
        // The other switch is on by default only, and that default must not be written to the
        // store.
        EXPECT_FALSE(prefs.hasKey(other.key)) << "the other switch is not touched";

        toggle(*s);
        expectOn(*s, true);
        EXPECT_EQ(prefs.getInt(s->key, -1), 0);

        world.destroy(&controller->object());
        world.frame(kDt, {});
    }
}

TEST_F(AudioMixerControllerTest, WithoutTheMixerTheSwitchesStillStoreAndShowTheChoice) {
    build(false);
    // Has to come before the first frame, since that frame would already move both levels away
    // from the preset.
    controller->m_mixer = false;
    world.frame(kDt, {});
    controller->MusicSwitch();
    EXPECT_EQ(prefs.getInt(PrefKeys::Music), 1);
    EXPECT_EQ(shown(kMusic), kMusic.offSprite);
    EXPECT_FLOAT_EQ(mixer("MusicMixer"), kPresetDb);
    EXPECT_FLOAT_EQ(mixer("SoundMixer"), kPresetDb);
}

} // namespace
} // namespace updraft::test
