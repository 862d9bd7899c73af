// updraft [--screen N] [--prefs FILE] [--seed N] [--developer]: the game in a window. A seed replays the
// same draws (for testers chasing one run); without it every start draws anew. --developer lets the
// menu's hidden developer panel act.

#include "game/GameComponents.h"
#include "game/presentation/GameClips.h"
#include "game/run/ScreenStart.h"
#include "platform/core/DeveloperMode.h"
#include "platform/core/Random.h"
#include "platform/data/Registry.h"
#include "platform/media/AudioClips.h"
#include "platform/prefs/SqlitePrefStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdl/DesktopHost.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/UserDataFolder.h"
#include "platform/services/ServiceSet.h"
#include "platform/services/Services.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

struct Options {
    int screen = 0;
    std::string prefs;
    std::optional<uint64_t> seed;
    bool developer = false;
};

bool parseScreen(const char* text, int& screen) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 100000) {
        return false;
    }
    screen = static_cast<int>(value);
    return true;
}

bool parseSeed(const char* text, std::optional<uint64_t>& seed) {
    uint64_t value = 0;
    if (!updraft::Random::parseSeed(text, value)) {
        return false;
    }
    seed = value;
    return true;
}

// Empty when every argument fits, else what is wrong and with which argument.
std::string parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--developer") {
            options.developer = true;
            continue;
        }
        const bool known = arg == "--screen" || arg == "--prefs" || arg == "--seed";
        if (!known) {
            return "unknown argument '" + arg + "'";
        }
        if (i + 1 >= argc) {
            return arg + " needs a value";
        }
        const char* value = argv[++i];
        if (arg == "--prefs") {
            options.prefs = value;
        } else if (arg == "--screen" ? !parseScreen(value, options.screen)
                                     : !parseSeed(value, options.seed)) {
            return "bad value '" + std::string(value) + "' for " + arg;
        }
    }
    return {};
}

// The outside services keep their data next to the saved progress.
std::string servicesPath(const std::string& prefsPath) {
    return (std::filesystem::path(prefsPath).parent_path() / "services.db").string();
}

uint64_t clockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) ^
           (static_cast<uint64_t>(ticks.count()) << 17);
}

int play(updraft::SdlApp& app, updraft::Runtime& runtime, int screen) {
    if (!updraft::startScreen(runtime, screen)) {
        std::fprintf(stderr, "updraft: screen %d did not start\n", screen);
        return 1;
    }
    return app.run(runtime);
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (const std::string error = parseOptions(argc, argv, options); !error.empty()) {
        std::fprintf(stderr,
                     "updraft: %s\nusage: updraft [--screen N] [--prefs FILE] [--seed N] [--developer]\n",
                     error.c_str());
        return 2;
    }
    updraft::registerPlatformComponents(updraft::Registry::global());
    updraft::registerGameComponents(updraft::Registry::global());
    updraft::AudioClips::registerBuiltinClips();
    updraft::registerGameClips();
    updraft::Random::seed(options.seed.value_or(clockSeed()));
    updraft::DeveloperMode::set(options.developer);

    const std::string prefsPath =
        options.prefs.empty() ? updraft::userDataFolder() + "progress.db" : options.prefs;
    std::unique_ptr<updraft::SqlitePrefStore> prefs = updraft::SqlitePrefStore::open(prefsPath);
    updraft::PrefStore::setCurrent(prefs.get());

    int code = 1;
    {
        updraft::SdlApp app;
        // The templates are read while the window opens.
        auto runtime = std::make_unique<updraft::Runtime>();
        runtime->readTemplatesAhead();
        if (app.open()) {
            updraft::Services::install(updraft::ServiceSet::local(
                servicesPath(prefsPath), std::make_unique<updraft::DesktopHost>(app.window())));
            code = play(app, *runtime, options.screen);
            // The world goes before the services it may still call; the host refers to the window, which
            // goes with the app.
            runtime.reset();
            updraft::Services::reset();
        }
    }
    updraft::PrefStore::setCurrent(nullptr);
    return code;
}
