/*
 * Runs scripts against a live world and checks the exit code, the printed output, the error text
 * and the state left behind. The fixture owns one SimRunner and the two streams it writes to;
 * tests fill its world by hand, mostly through buildBoss, and then run scripts on it. World, frame
 * count and queued input carry over from one run to the next on the same runner, while makeRunner
 * starts afresh. Services, Time and DeveloperMode are reached as globals, so a test has to use
 * them while the runner it means is the current one.
 */
#include "sim/SimTestComponents.h"

#include "platform/core/DeveloperMode.h"
#include "platform/media/Button.h"
#include "platform/media/Camera.h"
#include "platform/media/Image.h"
#include "platform/media/Text.h"
#include "platform/media/UIRect.h"
#include "platform/services/GameServices.h"
#include "platform/services/Host.h"
#include "platform/services/LocalAds.h"
#include "platform/services/RatePrompt.h"
#include "platform/services/Services.h"
#include "platform/world/World.h"
#include "tools/sim/SimRunner.h"
#include "tools/sim/SimSetup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

namespace updraft::sim_test {
namespace {

using sim::SimRunner;

// A new fixture, and with it a new runner, is made for each test, while the classes are registered
// once for the suite. SimBoss can be named by class alone in a script, but SimProbe has to be
// reached through an object.
class SimRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sim::registerComponentsAndClips();
        registerSimTestClasses(Registry::global());
    }

    void SetUp() override { runner = makeRunner({}); }

    // The old runner is destroyed before the new one is built, so the two never overlap. A plain
    // assignment would build first and destroy afterwards, and the old runner's cleanup of global
    // state, such as the developer mode, could then undo what the new one had just set. The
    // streams are emptied too, so output checks see the new run alone. Options are taken by value,
    // which lets a caller use the same set twice.
    std::unique_ptr<SimRunner> makeRunner(sim::SimOptions options) {
        out.str("");
        err.str("");
        runner.reset();
        return std::make_unique<SimRunner>(std::move(options), out, err);
    }
    int run(const std::string& script) { return runner->run(script); }

    // /Boss at (2, 3), scaled by 2 across, with the boss; its child /Boss/Arm one world unit to the right,
    // scaled by 3 upward, with a probe.
    SimBoss* buildBoss() {
        // Works on the world of the current runner, so it has to be called again after makeRunner.
        // The arm's offset of 0.5 is doubled by its parent's scale, which puts it at x = 2 + 0.5 *
        // 2 = 3. The second link is null on purpose, to have an empty reference to print.
        World& w = runner->world();
        WorldObject* boss = w.createObject("Boss");
        boss->setLocalPosition({2.0f, 3.0f, 0.0f});
        boss->setLocalScale({2.0f, 1.0f, 1.0f});
        WorldObject* arm = w.createObject("Arm", boss);
        arm->setLocalPosition({0.5f, 0.0f, 0.0f});
        arm->setLocalScale({1.0f, 3.0f, 1.0f});
        probe = arm->addComponent<SimProbe>();
        probe->count = 7;
        SimBoss* b = boss->addComponent<SimBoss>();
        b->target = arm;
        b->links = {probe, nullptr};
        return b;
    }

    // Members are destroyed in reverse order, so the runner goes before the streams it was handed.
    // Keep it declared after them.
    std::ostringstream out;
    std::ostringstream err;
    std::unique_ptr<SimRunner> runner;
    // Belongs to the world buildBoss last filled, and is not reset when the runner is replaced.
    SimProbe* probe = nullptr;
};

// Output repeats the expression as written, without extra blanks or the comment, followed by its
// value. A path with no object, an index with nothing behind it and a null link all print none and
// let the script go on. Scales multiply down the tree: the boss's (2, 1, 1) times the arm's (1, 3,
// 1) gives (2, 3, 1). The same probe is reached in three ways, by path, through an object field
// and through a list entry, and gives 7 each time.
TEST_F(SimRun, PrintsFieldsObjectsAndWorldStateAsWritten) {
    buildBoss();
    const char* script = "print SimBoss.count\n"
                         "print   SimBoss.speed   # the comment is not part of it\n"
                         "print SimBoss.flag\n"
                         "print SimBoss.label\n"
                         "print SimBoss.offset\n"
                         "print SimBoss.target\n"
                         "print SimBoss.values[1]\n"
                         "print SimBoss.values[2]\n"
                         "print SimBoss.links[1]\n"
                         "print SimBoss.doubled\n"
                         "print SimBoss\n"
                         "print /Boss/Arm:SimProbe.count\n"
                         "print SimBoss.target:SimProbe.count\n"
                         "print SimBoss.links[0]:SimProbe.count\n"
                         "print /Nowhere:SimProbe.count\n"
                         "print position SimBoss.target\n"
                         "print position /Nowhere\n"
                         "print scale SimBoss.target\n"
                         "print scale /Nowhere\n"
                         "print active SimBoss.links[0]\n"
                         "print screen\n"
                         "print timescale\n"
                         "print mixer SoundMixer\n";
    ASSERT_EQ(run(script), SimRunner::kPassed) << err.str();
    EXPECT_EQ(out.str(), "SimBoss.count = 3\n"
                         "SimBoss.speed = 1.5\n"
                         "SimBoss.flag = true\n"
                         "SimBoss.label = hi\n"
                         "SimBoss.offset = (1, 2, 3)\n"
                         "SimBoss.target = /Boss/Arm\n"
                         "SimBoss.values[1] = 5\n"
                         "SimBoss.values[2] = none\n"
                         "SimBoss.links[1] = none\n"
                         "SimBoss.doubled = 6\n"
                         "SimBoss = /Boss\n"
                         "/Boss/Arm:SimProbe.count = 7\n"
                         "SimBoss.target:SimProbe.count = 7\n"
                         "SimBoss.links[0]:SimProbe.count = 7\n"
                         "/Nowhere:SimProbe.count = none\n"
                         "position SimBoss.target = (3, 3, 0)\n"
                         "position /Nowhere = none\n"
                         "scale SimBoss.target = (2, 3, 1)\n"
                         "scale /Nowhere = none\n"
                         "active SimBoss.links[0] = true\n"
                         "screen = -1\n"
                         "timescale = 1\n"
                         "mixer SoundMixer = 0\n");
}

// Looking at a class that has no instance is no error, so the exit code is still kPassed. Calling
// an operation on it is one, as the table of exit codes below shows.
TEST_F(SimRun, AClassWithoutALiveInstancePrintsNone) {
    ASSERT_EQ(run("print SimBoss.count\nprint SimBoss\nprint active SimBoss\nprint pool 3\n"),
              SimRunner::kPassed)
        << err.str();
    EXPECT_EQ(out.str(), "SimBoss.count = none\nSimBoss = none\nactive SimBoss = none\npool 3 = none\n");
}

// The int is the lowest a 32-bit int can hold, so a detour through float or a negation on the way
// would be risky here. A float with a whole value prints as 3, without decimals. An absent key
// reads as missing, both before it was ever set and after the delete.
TEST_F(SimRun, PrefsKeepTheirTypeAndAbsentOnesAreMissing) {
    const char* script = "pref-int Lives -2147483648\n"
                         "pref-float Speed 2.5\n"
                         "pref-float Whole 3\n"
                         "print pref Lives\n"
                         "print pref Speed\n"
                         "print pref Whole\n"
                         "print pref Nothing\n"
                         "expect pref Nothing == missing\n"
                         "pref-delete-all\n"
                         "print pref Lives\n";
    ASSERT_EQ(run(script), SimRunner::kPassed) << err.str();
    EXPECT_EQ(out.str(),
              "pref Lives = -2147483648\npref Speed = 2.5\npref Whole = 3\npref Nothing = missing\n"
              "pref Lives = missing\n");
    EXPECT_FALSE(runner->prefs().hasKey("Lives"));
}

// The blank at the end belongs to the key and must survive reading, storing and printing. The
// check through getInt uses the exact key, so a trimmed one would not be found.
TEST_F(SimRun, KeysWithBlanksAreWrittenInDoubleQuotes) {
    const char* script = "pref-int \"StyleOwn 3 \" 1\n"
                         "pref-float \"Two words\" 0.5\n"
                         "print pref \"StyleOwn 3 \"\n"
                         "expect pref \"Two words\" == 0.5\n"
                         "expect pref \"StyleOwn 4 \" == missing\n";
    ASSERT_EQ(run(script), SimRunner::kPassed) << err.str() << out.str();
    EXPECT_EQ(out.str(), "pref \"StyleOwn 3 \" = 1\n");
    EXPECT_EQ(runner->prefs().getInt("StyleOwn 3 "), 1);
}

// Moves to the background are counted, quitting is a flag, and of the opened addresses the latest
// web one is shown. The file address comes last and leaves no trace: the url printed is still the
// second. Both runs write to the same stream, so the expected text holds the state before and
// after.
TEST_F(SimRun, HostTellsWhatTheGameAskedOfTheDevice) {
    ASSERT_EQ(run("print host background\nprint host quit\nprint host url\n"), SimRunner::kPassed)
        << err.str();
    Host& host = Services::host();
    host.openUrl("https://example.com/a");
    host.openUrl("https://example.com/b");
    host.openUrl("file:///etc/passwd");
    host.moveToBackground();
    host.quit();
    ASSERT_EQ(run("print host background\nprint host quit\nprint host url\n"), SimRunner::kPassed)
        << err.str();
    EXPECT_EQ(out.str(), "host background = 0\nhost quit = false\nhost url = none\n"
                         "host background = 1\nhost quit = true\nhost url = https://example.com/b\n");
}

// Both streams are compared in full, so an empty string states that nothing may be written there.
struct Outcome {
    const char* script;
    int code;
    const char* out;
    const char* err;
};

TEST_F(SimRun, ExitCodesAndMessagesNameTheLine) {
    const Outcome cases[] = {
        {"step 3\nexpect frame == 3\n", SimRunner::kPassed, "", ""},
        {"step 3\nexpect frame == 4\nprint frame\n", SimRunner::kExpectFailed,
         "line 2: expect failed: frame is 3, expected == 4\n", ""},
        {"expect SimBoss.count == 3\n", SimRunner::kExpectFailed,
         "line 1: expect failed: SimBoss.count is none, expected == 3\n", ""},
        {"print frame\nstep 2\nbogus 1\n", SimRunner::kScriptError, "",
         "script:3: error: unknown command 'bogus'\n"},
        {"call SimBoss.Add 2\n", SimRunner::kScriptError, "",
         "script:1: error: no live instance of SimBoss\n"},
        {"click /Missing\n", SimRunner::kScriptError, "", "script:1: error: no object at '/Missing'\n"},
        {"print mixer Radio\n", SimRunner::kScriptError, "",
         "script:1: error: unknown mixer parameter 'Radio'\n"},
        {"load 999\n", SimRunner::kScriptError, "",
         "script:1: error: screen 999 did not start (see the errors above)\n"},
    };
    for (const Outcome& c : cases) {
        // A new runner per case brings the frame count back to 0 and empties both streams, which
        // the exact comparisons rely on.
        runner = makeRunner({});
        EXPECT_EQ(run(c.script), c.code) << c.script;
        EXPECT_EQ(out.str(), c.out) << c.script;
        EXPECT_EQ(err.str(), c.err) << c.script;
    }
}

TEST_F(SimRun, MistakesOnlyTheRunningWorldRevealsAreScriptErrors) {
    const Outcome cases[] = {
        {"click /Boss\n", SimRunner::kScriptError, "", "script:1: error: '/Boss' has no Button\n"},
        {"print /Boss:SimProbe.count\n", SimRunner::kScriptError, "",
         "script:1: error: '/Boss' has no SimProbe\n"},
        {"print SimBoss.label:SimProbe.count\n", SimRunner::kScriptError, "",
         "script:1: error: 'SimBoss.label' is not an object reference\n"},
        {"call /Boss:SimProbe.Add 1\n", SimRunner::kScriptError, "",
         "script:1: error: '/Boss' has no SimProbe\n"},
        {"call /Gone:SimProbe.Add 1\n", SimRunner::kScriptError, "",
         "script:1: error: no object at '/Gone'\n"},
        {"call SimBoss.Go 999\nstep 1\nprint frame\n", SimRunner::kScriptError, "",
         "script:2: error: the screen the game changed to did not start (see the errors above)\n"},
    };
    for (const Outcome& c : cases) {
        runner = makeRunner({});
        buildBoss();
        EXPECT_EQ(run(c.script), c.code) << c.script;
        EXPECT_EQ(out.str(), c.out) << c.script;
        EXPECT_EQ(err.str(), c.err) << c.script;
    }
}

// The mistake is on the last line, yet neither the five frames nor the print before it happen.
TEST_F(SimRun, TheWholeScriptIsReadBeforeAnyOfItRuns) {
    EXPECT_EQ(run("step 5\nprint frame\nstep x\n"), SimRunner::kScriptError);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(Time::frameCount(), 0u);
}

// The results follow from the starting values: count 3 + 2 = 5, speed 1.5 * 2 = 3, and the probe's
// 7 + 1 + 1 = 9, because both paths end at the same component.
TEST_F(SimRun, CallsOperationsOnTheInstanceOrOnTheComponentAtAPath) {
    SimBoss* boss = buildBoss();
    ASSERT_EQ(run("call SimBoss.Add 2\ncall SimBoss.Rename \"two words\"\ncall SimBoss.Scale 2\n"
                  "call SimBoss.target:SimProbe.Add 1\ncall /Boss/Arm:SimProbe.Add 1\n"),
              SimRunner::kPassed)
        << err.str();
    EXPECT_EQ(boss->count, 5);
    EXPECT_EQ(boss->label, "two words");
    EXPECT_FLOAT_EQ(boss->speed, 3.0f);
    EXPECT_EQ(probe->count, 9);
}

// A second is 60 frames, and a length that falls between frames still comes out whole: 0.01 s is
// 0.6 of a frame and runs 1, 2.51 s is 150.6 and runs 151. The nearest float to 0.1 lies slightly
// above it, and must still give 6 frames and not 7.
TEST_F(SimRun, StepAndSecondsRunWholeFramesOfUnscaledTime) {
    struct Case {
        const char* script;
        int frames;
    };
    const Case cases[] = {{"step 0", 0},       {"step 7", 7},    {"seconds 0.5", 30},  {"seconds 0.1", 6},
                          {"seconds 0.01", 1}, {"seconds 0", 0}, {"seconds 2.51", 151}};
    for (const Case& c : cases) {
        runner = makeRunner({});
        ASSERT_EQ(run(std::string(c.script) + "\nprint frame\n"), SimRunner::kPassed) << err.str();
        EXPECT_EQ(out.str(), std::string("frame = ") + std::to_string(c.frames) + "\n") << c.script;
    }
    runner = makeRunner({});
    // Half speed leaves the number of frames alone: 60 frames that each add half a frame's time
    // end at 0.5. If the command counted scaled time, it would run on until the time reached 1.
    Time::setTimeScale(0.5f);
    ASSERT_EQ(run("seconds 1\nexpect time == 0.5\n"), SimRunner::kPassed) << out.str() << err.str();
}

// Press and release run no frames themselves; they wait for the next step. After frame 1, frame 2
// takes the press and frame 3 the release. Back does not queue behind the pointer, so it shares
// frame 2 with the press. Pixels count downward from the top: the point (1, 2) is 540 + 234 = 774
// across and 1170 - 2 * 234 = 702 down.
TEST_F(SimRun, EachPointerEventGetsAFrameOfItsOwnInScriptOrder) {
    buildBoss();
    // Without a camera the view is centred on the origin at 234 reference pixels per unit.
    ASSERT_EQ(run("step 1\npress 0 0\nrelease 1 2\nback\nstep 3\nswipe -1 0 0 -1\nstep 1\n"),
              SimRunner::kPassed)
        << err.str();
    EXPECT_EQ(probe->events, (std::vector<std::string>{"2:down 540,1170 held", "2:back", "3:up 774,702",
                                                       "5:down 306,1170 held"}));
    // A swipe is a press and a release. The script above ended after the press in frame 5, so the
    // release was still waiting and arrives in frame 6, in a later run on the same runner.
    ASSERT_EQ(run("step 1\n"), SimRunner::kPassed);
    EXPECT_EQ(probe->events.back(), "6:up 540,1404");
}

// With a half height of 10 the 1170 pixels from centre to edge cover 10 units, or 117 per unit.
// The point (1, 10) is level with the camera and one unit to its right, which gives 540 + 117 =
// 657 across and 1170 down.
TEST_F(SimRun, PointerPositionsGoThroughTheMainCamera) {
    buildBoss();
    WorldObject* view = runner->world().createObject("View");
    view->setLocalPosition({0.0f, 10.0f, 0.0f});
    view->addComponent<Camera>()->halfHeight = 10.0f;
    ASSERT_EQ(run("press 1 10\nstep 1\n"), SimRunner::kPassed) << err.str();
    EXPECT_EQ(probe->events, (std::vector<std::string>{"1:down 657,1170 held"}));
}

TEST_F(SimRun, ReadsAndClicksWidgets) {
    buildBoss();
    World& w = runner->world();
    WorldObject* play = w.createObject("Play");
    play->addComponent<UIRect>();
    auto* button = play->addComponent<Button>();
    const ClassInfo* boss = Registry::global().find("SimBoss");
    // The binding carries its own argument, so a click calls Add with 10. Its third field is null
    // here, and the call still arrives at the live SimBoss.
    button->onClick.push_back(Binding{boss, boss->operation("Add"), nullptr, {Value::of(10)}});
    WorldObject* label = w.createObject("Label", play);
    label->addComponent<UIRect>();
    label->addComponent<Text>()->text = "Play now";
    label->addComponent<Image>()->fillAmount = 0.75f;

    // The click waits for a frame like other input: count is still 3 right after the command and
    // becomes 13 with the step.
    ASSERT_EQ(run("print text /Play/Label\nprint fill /Play/Label\nprint interactable /Play\n"
                  "print text /Nowhere\nclick /Play\nexpect SimBoss.count == 3\nstep 1\n"
                  "expect SimBoss.count == 13\n"),
              SimRunner::kPassed)
        << out.str() << err.str();
    EXPECT_EQ(out.str(), "text /Play/Label = Play now\nfill /Play/Label = 0.75\ninteractable /Play = true\n"
                         "text /Nowhere = none\n");
    out.str("");
    // Unlike /Nowhere, /Play exists but carries no Text, which makes this an error and not none.
    // Line numbers start again at 1 with each run.
    EXPECT_EQ(run("print text /Play\n"), SimRunner::kScriptError);
    EXPECT_EQ(err.str(), "script:1: error: '/Play' has no Text\n");
}

// The ad has to be initialized and given 4 seconds, 240 frames, before it can be shown. Two steps
// cover the press and the release, each in its own frame, so an empty event list means that
// neither was passed on to the probe.
TEST_F(SimRun, AnOpenServiceScreenTakesThePointerFromTheGame) {
    buildBoss();
    Services::ads().initialize();
    ASSERT_EQ(run("seconds 4\n"), SimRunner::kPassed);
    ASSERT_TRUE(Services::ads().rewardedReady());
    // The callback does nothing, since the test is about the pointer and not about the reward.
    Services::ads().showRewarded([](bool, std::string) {});
    ASSERT_TRUE(Services::overlayActive());
    ASSERT_EQ(run("press 0 -3\nrelease 0 -3\nstep 2\n"), SimRunner::kPassed);
    EXPECT_TRUE(probe->events.empty());
}

TEST_F(SimRun, AdsCommandSetsTheScriptedMode) {
    ASSERT_EQ(run("ads complete\n"), SimRunner::kPassed);
    // The cast gives access to mode() on the local implementation. The pointer stays in use for
    // the second run, as the runner is not replaced in between.
    auto* ads = dynamic_cast<LocalAds*>(&Services::ads());
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->mode(), AdsMode::Complete);
    ASSERT_EQ(run("ads none\n"), SimRunner::kPassed);
    EXPECT_EQ(ads->mode(), AdsMode::None);
}

// The test calls the services directly, as the game would, and the script then reads back what was
// recorded. A score never submitted is missing, while an achievement not unlocked is plainly
// false.
TEST_F(SimRun, ServicesReadWhatTheLocalServicesRecorded) {
    GameServices& services = Services::gameServices();
    services.signIn();
    services.submitScore("HighScore", 124);
    services.unlockAchievement("AllStars");
    Services::ratePrompt().countCustomEvent();
    Services::ratePrompt().showIfConditionsMet();
    ASSERT_EQ(run("print services signins\nprint services best HighScore\nprint services best Other\n"
                  "print services unlocked AllStars\nprint services unlocked BatHunter\n"
                  "print services achievements\nprint services rate-asks\nprint services rate-events\n"),
              SimRunner::kPassed)
        << err.str();
    EXPECT_EQ(out.str(),
              "services signins = 1\nservices best HighScore = 124\nservices best Other = missing\n"
              "services unlocked AllStars = true\nservices unlocked BatHunter = false\n"
              "services achievements = 1\nservices rate-asks = 1\nservices rate-events = 1\n");
    // The four ways to go wrong: no word after services, a word lacking its key, something extra
    // after a word that takes none, and a misspelled word.
    for (const char* bad : {"print services\n", "print services best\n", "print services signins now\n",
                            "print services bests HighScore\n"}) {
        EXPECT_EQ(run(bad), SimRunner::kScriptError) << bad;
    }
}

// The runner made by SetUp has default options, so the mode starts off. It comes on when a runner
// with the option is built and goes off again when that runner is destroyed, with no script run at
// all.
TEST_F(SimRun, TheDeveloperModeLastsForTheRunOnly) {
    EXPECT_FALSE(DeveloperMode::on());
    sim::SimOptions options;
    options.developer = true;
    runner = makeRunner(options);
    EXPECT_TRUE(DeveloperMode::on());
    runner.reset();
    EXPECT_FALSE(DeveloperMode::on());
}

TEST_F(SimRun, TheSameSeedGivesTheSameRun) {
    // Each call replaces the runner, so the returned text is the hash line of that run and nothing
    // else.
    auto hashAfter = [this](uint64_t seed, const std::string& script) {
        sim::SimOptions options;
        options.seed = seed;
        runner = makeRunner(options);
        EXPECT_EQ(run(script + "print hash\n"), SimRunner::kPassed) << err.str();
        return out.str();
    };
    std::string seeded = hashAfter(7, "step 2\n");
    ASSERT_EQ(seeded.size(), std::string("hash = 0123456789abcdef\n").size()) << seeded;
    // The prefix "hash = " is 7 characters long, so the search starts at the first digit. The
    // first character that is not a lower-case hex digit must be the newline at the end.
    EXPECT_EQ(seeded.find_first_not_of("0123456789abcdef", 7), seeded.size() - 1) << seeded;
    // The seed command has to replace the starting seed completely: a run begun with 1 and
    // reseeded with 7 must end like one begun with 7.
    EXPECT_EQ(hashAfter(1, "seed 7\nstep 2\n"), seeded);
    // Without this, a hash that ignored the seed would pass the check above.
    EXPECT_NE(hashAfter(8, "step 2\n"), seeded);
}

TEST_F(SimRun, PrefsGivenAFileOutliveTheRun) {
    // mkdtemp writes the generated name over the X characters, so the string has to be modifiable.
    std::string dir = (std::filesystem::temp_directory_path() / "updraft-sim-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    sim::SimOptions options;
    options.prefsPath = dir + "/progress.db";
    runner = makeRunner(options);
    ASSERT_EQ(run("pref-int Best 12\npref-float Volume 0.25\n"), SimRunner::kPassed) << err.str();
    // makeRunner destroys the first runner before it opens the file again, so the values can have
    // come from the file alone.
    runner = makeRunner(options);
    EXPECT_EQ(run("expect pref Best == 12\nexpect pref Volume == 0.25\n"), SimRunner::kPassed) << out.str();
    // The runner has to go first, so that it is no longer using the file when the folder is
    // deleted.
    runner.reset();
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace updraft::sim_test
