/*
 * Runs a splash screen in a simulated world at 60 frames a second and checks its tint, the timing
 * of its reveal, the effect of taps and the screen that follows. SplashWorld builds screen 0 in
 * code when the world asks for it and keeps pointers to the parts that the tests look at.
 * Preferences have to be set before start(), which loads the screen and runs its first frame.
 * Later checks count frames from there, so that first frame belongs to each sum. The last test
 * goes through screen files and SimRunner instead.
 */
#include "game/presentation/SplashReveal.h"
#include "game/run/Fader.h"
#include "game/run/PrefKeys.h"
#include "platform/media/AudioClips.h"
#include "platform/media/SoundSource.h"
#include "platform/media/Sprite.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/world/Input.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"
#include "tools/sim/SimRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace updraft::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Screen 0 is a splash of a four-letter word with two further pictures; every other screen is empty.
class SplashWorld {
public:
    // The current preference store, the clip table and the clock are shared by the whole process,
    // so the constructor sets them up and the destructor undoes it for the next test. The store is
    // in place before a screen is loaded.
    SplashWorld() {
        Time::reset();
        PrefStore::setCurrent(&prefs);
        AudioClips::add("test/reveal", std::vector<float>(480, 0.1f), 48000, 1);
        // Each load is recorded, and an index other than 0 leaves the world empty but still counts
        // as loaded. That lets a test see where the splash leads without building the next screen.
        world.setScreenLoader([this](World& w, int index) {
            loads.push_back(index);
            if (index == 0) {
                build(w);
            }
            return true;
        });
    }
    ~SplashWorld() {
        AudioClips::remove("test/reveal");
        PrefStore::setCurrent(nullptr);
        Time::reset();
    }
    // The loader holds this and the store is registered by address, so a copy would leave both
    // pointing at the first object.
    SplashWorld(const SplashWorld&) = delete;
    SplashWorld& operator=(const SplashWorld&) = delete;

    void start() {
        world.loadScreenNow(0);
        frames(1);
    }
    void frames(int n, InputFrame input = {}) {
        for (int i = 0; i < n; ++i) {
            world.frame(kDt, input);
        }
    }
    // Rounds to the nearest frame: 0.8f * 60 may land a hair beside 48, and cutting it off could
    // lose a frame.
    void seconds(float s) { frames(static_cast<int>(std::lround(s * 60.0f))); }
    void tap() {
        InputFrame input;
        input.pointerWentDown = true;
        frames(1, input);
    }
    // Both halves must hold: the still letter is off and its animated twin is on. The vectors are
    // filled by build, so start() must have run and the index must be below 4.
    bool swapped(size_t letter) const {
        return !letters[letter]->activeSelf() && anims[letter]->activeSelf();
    }

    // Declared before world and so destroyed after it.
    MemoryPrefStore prefs;
    World world;
    // Null until build runs. The tests follow these pointers only while screen 0 is showing.
    SplashReveal* splash = nullptr;
    SoundSource* sfx = nullptr;
    std::vector<WorldObject*> letters;
    std::vector<WorldObject*> anims;
    std::vector<int> loads;

private:
    void build(World& w) {
        WorldObject* root = w.createObject("Splash");
        root->addComponent<Sprite>();
        splash = root->addComponent<SplashReveal>();
        for (int n = 0; n < 2; ++n) {
            splash->otherRends.push_back(w.createObject("Other", root)->addComponent<Sprite>());
        }
        // The red part differs from colour to colour, so a matching tint proves which index was
        // picked.
        for (int n = 0; n < 6; ++n) {
            splash->colors.push_back({0.1f * static_cast<float>(n), 0.5f, 0.5f, 1.0f});
        }
        letters.clear();
        anims.clear();
        for (int n = 0; n < 4; ++n) {
            letters.push_back(w.createObject("Letter", root));
            WorldObject* anim = w.createObject("Anim", root);
            // Starts switched off, or swapped could not tell a revealed letter from one still
            // waiting.
            anim->setActive(false);
            anims.push_back(anim);
        }
        splash->letters = letters;
        splash->anims = anims;
        sfx = w.createObject("Sfx", root)->addComponent<SoundSource>();
        sfx->clip = {"test/reveal"};
        splash->sfx = sfx;
        // A curtain with no clouds and no animation: the splash only tells it to close.
        w.createObject("Curtain")->addComponent<Fader>();
    }
};

TEST(SplashReveal, TintsWithTheSelectedLevelOnceTheTutorialWasStartedAndWithTintTwoBefore) {
    struct Case {
        bool firstStart;
        int lvl;
        size_t tint;
    };
    // Without FirstStart the stored level 4 is ignored in favour of tint 2. With it the level is
    // the index, and 9 is held to 5, the last of the six colours.
    for (Case c : {Case{false, 4, 2}, Case{true, 3, 3}, Case{true, 0, 0}, Case{true, 9, 5}}) {
        SplashWorld w;
        if (c.firstStart) {
            w.prefs.setInt(PrefKeys::FirstStart, 1);
        }
        w.prefs.setInt(PrefKeys::Lvl, c.lvl);
        w.start();
        const Color tint = w.splash->colors[c.tint];
        EXPECT_EQ(w.splash->rend->color, tint) << c.lvl;
        for (const Sprite* other : w.splash->otherRends) {
            EXPECT_EQ(other->color, tint);
        }
        EXPECT_EQ(w.prefs.getInt(PrefKeys::Engine), 1);
    }
}

TEST(SplashReveal, RevealsALetterASecondWithTheThirdSilentAndLeavesAfterLettersPlusThreeSeconds) {
    SplashWorld w;
    w.prefs.setInt(PrefKeys::FirstStart, 1);
    w.start();
    // With the frame from start() this makes 60, and the first letter turns on the 61st. Letter n
    // turns on frame 61 + 60n.
    w.frames(59);
    EXPECT_FALSE(w.swapped(0));
    // The play count after each letter; it stays at 2 for the third, which makes no sound.
    const std::vector<uint32_t> plays{1, 2, 2, 3};
    for (size_t letter = 0; letter < 4; ++letter) {
        w.frames(1);
        EXPECT_TRUE(w.swapped(letter)) << letter;
        EXPECT_EQ(w.sfx->playCount(), plays[letter]) << letter;
        if (letter + 1 < 4) {
            EXPECT_FALSE(w.swapped(letter + 1));
        }
        w.frames(59);
    }
    // The last letter, a pause, then the curtain for a second.
    w.frames(120);
    // 1 + 59 + 4 * 60 + 120 = 420 frames have run, seven seconds, and the splash is still there.
    // The next frame changes the screen.
    EXPECT_EQ(w.world.screen(), 0);
    w.frames(1);
    EXPECT_EQ(w.world.screen(), 1);
    // The whole list is compared, so a second load of the same screen would fail too.
    EXPECT_EQ(w.loads, (std::vector<int>{0, 1}));
}

TEST(SplashReveal, LeadsToTheTutorialBeforeItWasStartedWhileTheGameHasOne) {
    for (bool tutorialExists : {true, false}) {
        SplashWorld w;
        // Screen 9 is the tutorial. FirstStart stays unset here, so the existence of that screen
        // alone decides between 9 and the menu, 1.
        w.world.setScreenExists([tutorialExists](int index) { return index != 9 || tutorialExists; });
        w.start();
        // 420 frames after the one in start(), which is exactly the frame on which the screen
        // changes.
        w.seconds(7.0f);
        EXPECT_EQ(w.world.screen(), tutorialExists ? 9 : 1);
    }
}

TEST(SplashReveal, ATapSkipsToTheCurtainAndTheSameScreenFollows) {
    SplashWorld w;
    w.prefs.setInt(PrefKeys::FirstStart, 1);
    w.start();
    w.seconds(1.5f);
    w.tap();
    w.frames(10);
    // A second tap must not start the closing again. Counted from the first tap, the checks fall
    // at 10 + 1 + 48 = 59 frames and at 62; a restarted second would last until about frame 71.
    w.tap();
    w.seconds(0.8f);
    EXPECT_EQ(w.world.screen(), 0);
    // Untouched, the second letter would have turned on frame 121. By now 151 have run, so the tap
    // also stopped the reveal.
    EXPECT_FALSE(w.swapped(1));
    w.seconds(0.05f);
    EXPECT_EQ(w.world.screen(), 1);
}

// A game folder without a tutorial screen: the runtime tells, and the splash opens the menu.
TEST(SplashReveal, WithoutScreenNineInTheAssetsAFirstStartOpensTheMenu) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "updraft-splash-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X characters, so it needs a writable buffer. The
    // path is copied only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    fs::create_directories(dir / "screens");
    fs::create_directories(dir / "templates");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // runner reads it.
    std::ofstream(dir / "screens" / "0-splash.json") << R"({"objects": [{"name": "Splash", "components": [
        {"type": "Sprite"},
        {"type": "SplashReveal", "colors": ["#ff0000", "#00ff00", "#0000ff", "#ffff00", "#00ffff", "#ff00ff"],
         "letters": ["/Splash/A"], "anims": ["/Splash/AnimA"]}],
      "children": [{"name": "A"}, {"name": "AnimA", "active": false}]},
      {"name": "Curtain", "components": [{"type": "Animator", "states": [{"name": "FadeIn", "length": 1}]},
        {"type": "Fader", "anim": "/Curtain", "inLvl": true, "clouds": ["/Curtain/Cloud"]}],
      "children": [{"name": "Cloud", "components": [{"type": "Image"}]}]}]})";
    std::ofstream(dir / "screens" / "1-menu.json") << R"({"objects": []})";
    std::ostringstream out;
    std::ostringstream err;
    sim::SimOptions options;
    options.assetDir = dir.string();
    // One letter plus three seconds makes four, so the script looks just before, at 3.9, and just
    // after, at 4.1.
    int code = sim::SimRunner(options, out, err)
                   .run("load 0\nseconds 3.9\nexpect screen == 0\n"
                        "seconds 0.2\nexpect screen == 1\n");
    // A failed EXPECT does not leave the test, so the folder is still removed below.
    EXPECT_EQ(code, 0) << out.str() << err.str();
    fs::remove_all(dir);
}

} // namespace
} // namespace updraft::test
