/*
 * Sets up the game without a window and carries out a parsed script command by command. Input
 * commands only fill input_ and keys_, and runFrame hands them to the runtime, so their effect
 * shows after a Step or Seconds. Commands that cannot be done throw ScriptError, which run turns
 * into a message and an exit code, while a failed expect travels back as false. The setup changes
 * process-wide state such as the current prefs store and the services, which the destructor takes
 * down again.
 */
#include "tools/sim/SimRunner.h"

#include "game/run/ScreenStart.h"
#include "game/services/GPS_Manager.h"
#include "platform/core/DeveloperMode.h"
#include "platform/core/Random.h"
#include "platform/media/Button.h"
#include "platform/media/Camera.h"
#include "platform/media/Mixer.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/SqlitePrefStore.h"
#include "platform/sdl/Screenshot.h"
#include "platform/services/HeadlessHost.h"
#include "platform/services/Services.h"
#include "platform/world/Time.h"
#include "tools/sim/ScriptError.h"
#include "tools/sim/ScriptParser.h"
#include "tools/sim/SimSetup.h"

#include <cmath>

namespace updraft::sim {

namespace {
constexpr int kScreenshotWidth = 540;
constexpr int kScreenshotHeight = 1170;

std::unique_ptr<PrefStore> openPrefs(const std::string& path) {
    // Without a path the prefs last only as long as the runner; with one, SQLite keeps them for
    // the next run.
    if (path.empty()) {
        return std::make_unique<MemoryPrefStore>();
    }
    return SqlitePrefStore::open(path);
}
} // namespace

SimRunner::SimRunner(SimOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {
    registerComponentsAndClips();
    // Time, the mixer and the generator are shared by the whole process, so they start afresh here
    // and a second runner does not inherit the state of the first.
    Time::reset();
    Mixer::reset();
    Random::seed(options_.seed);
    DeveloperMode::set(options_.developer);
    // A run of the runner is a start of the app: nobody has asked to sign in yet.
    GPS_Manager::loggedIn = false;
    prefs_ = openPrefs(options_.prefsPath);
    // The current store is a plain pointer; prefs_ keeps the ownership, so the destructor has to
    // clear it.
    PrefStore::setCurrent(prefs_.get());
    Services::install(ServiceSet::local(":memory:", std::make_unique<HeadlessHost>()));
    runtime_ = std::make_unique<Runtime>(options_.assetDir);
}

SimRunner::~SimRunner() {
    // The world goes first: components may still save progress or reach a service while they are destroyed.
    runtime_.reset();
    Services::reset();
    // prefs_ is destroyed only after this body ends, so the shared pointer is cleared while the
    // store still exists.
    PrefStore::setCurrent(nullptr);
    DeveloperMode::set(false);
}

int SimRunner::run(std::string_view script) {
    std::vector<Command> commands;
    ScriptProblem problem;
    // The constructor has filled the global registry by now, which the parser's expressions are
    // built on. When parsing fails, no command has run.
    if (!ScriptParser(Registry::global()).parse(script, commands, problem)) {
        err_ << options_.scriptName << ":" << problem.line << ": error: " << problem.message << "\n";
        return kScriptError;
    }
    for (const Command& c : commands) {
        try {
            // execute returns false for a failed expect alone, and the commands after it are not
            // run.
            if (!execute(c)) {
                return kExpectFailed;
            }
        } catch (const ScriptError& e) {
            // The errors thrown by the command methods carry no line, so it is added here from the
            // command.
            err_ << options_.scriptName << ":" << c.line << ": error: " << e.what() << "\n";
            return kScriptError;
        }
    }
    return kPassed;
}

// Carries out one command. Press, Release, Swipe, Back and Key wait for the next frames, while
// prefs, Load, Call and Ads act before the next command is looked at.
bool SimRunner::execute(const Command& c) {
    using K = Command::Kind;
    switch (c.kind) {
    case K::Seed:
        Random::seed(static_cast<uint64_t>(c.integer));
        break;
    case K::PrefInt:
        prefs_->setInt(c.text, static_cast<int>(c.integer));
        break;
    case K::PrefFloat:
        prefs_->setFloat(c.text, static_cast<float>(c.real));
        break;
    case K::PrefDeleteAll:
        prefs_->deleteAll();
        break;
    case K::Load:
        load(static_cast<int>(c.integer));
        break;
    case K::Step:
        runFrames(c.integer);
        break;
    case K::Seconds:
        // Part of a frame counts as a whole one: 0.5 s is 30 frames, and 0.51 s is 30.6, so 31.
        // The small subtraction keeps a product that rounding put just above a whole number from
        // costing an extra frame.
        runFrames(static_cast<int64_t>(std::ceil(c.real * 60.0 - 1e-9)));
        break;
    case K::Press:
        input_.press(c.points[0]);
        break;
    case K::Release:
        input_.release(c.points[0]);
        break;
    case K::Swipe:
        // The two events take a frame each, so a swipe needs two frames before the game has seen
        // its release.
        input_.press(c.points[0]);
        input_.release(c.points[1]);
        break;
    case K::Back:
        input_.back();
        break;
    case K::Key:
        keys_.press(c.key);
        break;
    case K::Click:
        click(c.ref);
        break;
    case K::Call:
        call(c.call);
        break;
    case K::Ads:
        setAdsMode(c.ads);
        break;
    case K::Print: {
        // The evaluator is made for each use from the current world and prefs, so nothing is
        // carried over from an earlier command.
        Value v = evaluator().evaluate(c.expr);
        out_ << c.expr.text << " = " << v.toString() << "\n";
        break;
    }
    case K::Expect:
        return expect(c);
    case K::Screenshot:
        screenshot(c.text);
        break;
    }
    return true;
}

// As at app start: the first load reads the templates too. The loader has printed its errors already.
void SimRunner::load(int index) {
    bool ok = started_ ? world().loadScreenNow(index) : startScreen(*runtime_, index);
    // Once a start has succeeded this stays true, even if a later load fails. After a failed first
    // load it is still false, so the next load goes through the full start again.
    started_ = started_ || ok;
    if (!ok) {
        throw ScriptError("screen " + std::to_string(index) + " did not start (see the errors above)");
    }
}

void SimRunner::runFrames(int64_t frames) {
    for (int64_t n = 0; n < frames; ++n) {
        runFrame();
    }
}

void SimRunner::runFrame() {
    // The world position becomes a screen position only now, so it follows the camera as it is in
    // this frame. The services see the event first, and one they take is left out of the frame.
    InputFrame frame = input_.next([](Vec3 world) { return Camera::mainWorldToScreen(world); },
                                   [](bool down, float x, float y) {
                                       return down ? Services::pointerDown(x, y) : Services::pointerUp(x, y);
                                   });
    // Key gestures are added to the finished pointer input, so this has to stand between next and
    // the runtime's frame.
    keys_.apply(frame);
    runtime_->frame(kFrameSeconds, frame);
    // Game code can change the screen during a frame; without this check the script would go on as
    // if the new screen had started.
    if (!runtime_->errors().empty()) {
        throw ScriptError("the screen the game changed to did not start (see the errors above)");
    }
}

// Clicks a Button directly, without a pointer position or the input queue. The object and its
// Button are checked at once, so a wrong path is reported at the click command and not during a
// later frame.
void SimRunner::click(const Accessor& ref) {
    WorldObject* o = evaluator().object(ref);
    if (o == nullptr) {
        throw ScriptError("no object at '" + ref.text + "'");
    }
    auto* button = o->getComponent<Button>();
    if (button == nullptr) {
        throw ScriptError("'" + o->path() + "' has no Button");
    }
    runtime_->ui().queueClick(*button);
}

void SimRunner::call(const OperationCall& call) {
    Component* target = nullptr;
    // With a target, the component is looked up on that object; without one, the class supplies
    // its live instance. Both ways leave target non-null or throw, which the dereference at the
    // end relies on.
    if (call.target) {
        WorldObject* o = evaluator().object(*call.target);
        if (o == nullptr) {
            throw ScriptError("no object at '" + call.target->text + "'");
        }
        target = call.cls->get(*o);
        if (target == nullptr) {
            throw ScriptError("'" + o->path() + "' has no " + call.cls->name);
        }
    } else {
        target = call.cls->instance();
        if (target == nullptr) {
            throw ScriptError("no live instance of " + call.cls->name);
        }
    }
    call.op->call(*target, call.args);
}

void SimRunner::setAdsMode(AdsMode mode) {
    // Modes can be set on LocalAds alone, so another advertising service gives a script error.
    auto* ads = dynamic_cast<LocalAds*>(&Services::ads());
    if (ads == nullptr) {
        throw ScriptError("the advertising service in use has no scripted modes");
    }
    ads->setMode(mode);
}

bool SimRunner::expect(const Command& c) {
    Value found = evaluator().evaluate(c.expr);
    // A mismatch is a result and not an error: it returns false, and run answers with
    // kExpectFailed instead of kScriptError.
    if (c.expectation.holdsFor(found)) {
        return true;
    }
    out_ << "line " << c.line << ": expect failed: " << c.expr.text << " is " << found.toString()
         << ", expected " << c.expectation.text() << "\n";
    return false;
}

void SimRunner::screenshot(const std::string& file) {
    // No frame is run for the picture, so input queued since the last Step does not show in it.
    if (!saveScreenshot(world(), file, kScreenshotWidth, kScreenshotHeight)) {
        throw ScriptError("could not save a screenshot to '" + file + "'");
    }
}

} // namespace updraft::sim
