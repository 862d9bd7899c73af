/*
 * Holds the fuzz targets and the table that finds them by name. A caller asks findTarget for a
 * name and then calls run with raw bytes. Targets that need game classes call prepare first, then
 * feed the bytes to a loader, reader or parser. Templates, services and the Runtime are shared by
 * all inputs in a process, while text, errors and most worlds are made afresh for each one.
 */
#include "fuzz/FuzzTargets.h"

#include "platform/data/AssetLoader.h"
#include "platform/data/DescriptionReader.h"
#include "platform/data/JsonTemplate.h"
#include "platform/data/JsonText.h"
#include "platform/data/Registry.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdl/SvgCache.h"
#include "platform/services/HeadlessHost.h"
#include "platform/services/ServiceSet.h"
#include "platform/services/Services.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"
#include "tools/sim/ScriptParser.h"
#include "tools/sim/SimSetup.h"

#include <cstring>
#include <memory>

namespace updraft::fuzz {

namespace {

// 120 frames at 1/60 s play two seconds of game time per input.
constexpr int kRunFrames = 120;
constexpr float kFrame = 1.0f / 60.0f;

std::string textOf(const uint8_t* data, size_t size) {
    // The length is passed on, so zero bytes inside the input are kept and no terminator is
    // needed.
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The game's classes and clips, an in-memory save and local services, made once per process.
void prepare() {
    static const bool ready = [] {
        sim::registerComponentsAndClips();
        // Static because its address is handed over and must outlast this lambda.
        static MemoryPrefStore prefs;
        PrefStore::setCurrent(&prefs);
        Services::install(ServiceSet::local(":memory:", std::make_unique<HeadlessHost>()));
        return true;
    }();
    (void)ready;
}

// Kept for the whole process: reading every template again for each input would be most of the time.
AssetLoader& loaderWithTemplates() {
    static AssetLoader* loader = [] {
        auto* made = new AssetLoader(UPDRAFT_ASSET_DIR);
        std::vector<LoadError> errors;
        // Problems in the shipped templates are dropped here, so they never mix with the errors of
        // an input.
        made->loadTemplates(errors);
        return made;
    }();
    return *loader;
}

// The Runtime has its own loader and world, and both carry over from one input to the next.
Runtime& runtimeWithTemplates() {
    static Runtime* runtime = [] {
        auto* made = new Runtime();
        std::vector<LoadError> errors;
        made->assets().loadTemplates(errors);
        return made;
    }();
    return *runtime;
}

void screenText(const uint8_t* data, size_t size) {
    prepare();
    World world;
    std::vector<LoadError> errors;
    // The errors are not looked at: refusing a bad text is a normal outcome.
    loaderWithTemplates().loadScreenJson(world, textOf(data, size), "fuzz.json", errors);
}

void templateText(const uint8_t* data, size_t size) {
    prepare();
    AssetLoader& loader = loaderWithTemplates();
    std::vector<LoadError> errors;
    nlohmann::json json;
    if (!parseJsonText(textOf(data, size), "Fuzz.json", json, errors)) {
        return;
    }
    DescriptionReader reader(Registry::global(), "Fuzz.json", errors,
                             [&loader](const std::string& name, std::string& why) -> const ObjectDesc* {
                                 // The cast gives null both for an unknown name and for a template
                                 // of another kind, so both are reported as missing.
                                 const auto* found =
                                     dynamic_cast<const JsonTemplate*>(loader.findTemplate(name));
                                 if (found == nullptr) {
                                     why = "no template '" + name + "'";
                                     return nullptr;
                                 }
                                 return &found->description();
                             });
    std::optional<ObjectDesc> root = reader.readTemplate(json);
    // A description is built only if reading it left no errors at all. The template is declared
    // before the world, so the world and its objects are destroyed first.
    if (root && errors.empty()) {
        JsonTemplate made("Fuzz", "Fuzz.json", std::move(*root), loader);
        World world;
        world.instantiate(made, Vec3{}, 0.0f);
    }
}

// Taps across the three lanes and the back key, at moments drawn from the input's first bytes.
InputFrame inputAt(int frame, const uint8_t* data, size_t size) {
    InputFrame input;
    // Bytes are reused in a circle when the input is shorter than the run. A byte of 10 means a
    // tap on frames where frame % 7 is 3, a release where it is 4, x = 0 and y = -2.
    const uint8_t pick = size > 0 ? data[static_cast<size_t>(frame) % size] : 0;
    const bool tap = frame % 7 == pick % 7;
    input.pointerWentDown = tap;
    input.pointerWentUp = frame % 7 == (pick + 1) % 7;
    input.pointerHeld = tap;
    input.pointerX = static_cast<float>(pick % 3) - 1.0f;
    input.pointerY = static_cast<float>(pick % 5) - 2.0f;
    // Back is pressed at frame 60 for any input; a 0xff byte also presses it at frames 0, 30 and
    // 90.
    input.backWentDown = frame == 60 || (pick == 0xff && frame % 30 == 0);
    return input;
}

void screenRun(const uint8_t* data, size_t size) {
    prepare();
    Runtime& runtime = runtimeWithTemplates();
    const std::string text = textOf(data, size);
    std::vector<LoadError> errors;
    World& world = runtime.world();
    // Any screen number yields the fuzzed text, so a screen change during the run loads it again
    // with a cleared error list. The lambda refers to locals of this call, so each run must set
    // its own loader before loading.
    world.setScreenLoader([&](World& w, int) {
        errors.clear();
        return runtime.assets().loadScreenJson(w, text, "fuzz.json", errors);
    });
    // Time is shared by the whole process, so it is reset to keep one input's run from depending
    // on the last.
    Time::reset();
    if (!world.loadScreenNow(1)) {
        return;
    }
    for (int frame = 0; frame < kRunFrames; ++frame) {
        runtime.frame(kFrame, inputAt(frame, data, size));
    }
}

void scriptText(const uint8_t* data, size_t size) {
    prepare();
    // Built on first use, after prepare() has registered the classes.
    static const sim::ScriptParser parser{Registry::global()};
    std::vector<sim::Command> commands;
    sim::ScriptProblem problem;
    parser.parse(textOf(data, size), commands, problem);
}

void svgSize(const uint8_t* data, size_t size) {
    float w = 0.0f;
    float h = 0.0f;
    if (SvgCache::parseSize(textOf(data, size), w, h)) {
        float scale = 1.0f;
        if (size >= sizeof scale) {
            // The first four bytes serve twice, as text and as the bits of a float, so the scale
            // can be negative, huge or not a number. Shorter inputs keep 1.
            std::memcpy(&scale, data, sizeof scale);
        }
        SvgCache::rasterSide(w * scale);
        SvgCache::rasterSide(h * scale);
    }
}

} // namespace

const std::vector<Target>& targets() {
    // The table lives as long as the process, so the pointers findTarget returns can be kept.
    static const std::vector<Target> all = {{"screen-text", screenText},
                                            {"template-text", templateText},
                                            {"screen-run", screenRun},
                                            {"script-text", scriptText},
                                            {"svg-size", svgSize}};
    return all;
}

const Target* findTarget(const std::string& name) {
    for (const Target& t : targets()) {
        if (name == t.name) {
            return &t;
        }
    }
    return nullptr;
}

} // namespace updraft::fuzz
