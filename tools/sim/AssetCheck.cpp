/*
 * Loads the templates and screens of an asset folder, gathers the problems in one list and turns
 * that list into printed lines and an exit code. Components and clips are registered before the
 * loader is made. The loader's full check comes first, with text-fit problems added through a
 * callback, and the pool check follows only if that found nothing.
 */
#include "tools/sim/AssetCheck.h"

#include "game/boss/PoolKindCheck.h"
#include "platform/data/AssetLoader.h"
#include "platform/media/AudioClips.h"
#include "platform/sdl/TextFit.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"
#include "tools/sim/SimSetup.h"

#include <filesystem>
#include <system_error>

namespace updraft::sim {

namespace {
namespace fs = std::filesystem;

size_t countTemplateFiles(const std::string& assetDir) {
    size_t count = 0;
    std::error_code ec;
    // If the folder cannot be opened, the error code is set and the loop has nothing to visit, so
    // the count is 0.
    for (const auto& entry : std::filesystem::directory_iterator(assetDir + "/templates", ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json") {
            ++count;
        }
    }
    return count;
}
// The pool kinds that each screen's armed hazards and bat caves take from; only screens that load
// cleanly are looked at.
void checkPoolKinds(AssetLoader& loader, std::vector<LoadError>& errors) {
    // The caller gets here only after a full check without errors, so template errors are not
    // passed on.
    std::vector<LoadError> ignored;
    loader.loadTemplates(ignored);
    for (int index : loader.screenIndices()) {
        World scratch;
        // The batch stays open while the screen is loaded, examined and torn down.
        scratch.beginBatch();
        std::vector<LoadError> screenErrors;
        if (loader.loadScreen(scratch, index, screenErrors)) {
            for (const std::string& problem : poolKindProblems(scratch)) {
                errors.push_back(
                    {"screens/" + fs::path(loader.screenFile(index)).filename().string(), "", problem});
            }
        }
        for (WorldObject* o : scratch.roots()) {
            scratch.destroy(o);
        }
        scratch.endBatch();
    }
}
} // namespace

int checkAssets(const std::string& assetDir, std::ostream& out, std::ostream& err) {
    registerComponentsAndClips();
    AssetLoader loader(assetDir);
    loader.setClipExists([](const std::string& name) { return AudioClips::exists(name); });
    TextFit fit;
    std::vector<LoadError> errors =
        loader.checkAll([&fit](World& world, const std::string& file, std::vector<LoadError>& found) {
            for (const std::string& problem : fit.problems(world)) {
                found.push_back({file, "", problem});
            }
        });
    // Pool problems stay unreported while there are other errors, so they may first appear once
    // those have been dealt with.
    if (errors.empty()) {
        checkPoolKinds(loader, errors);
    }
    for (const LoadError& e : errors) {
        err << e.toString() << "\n";
    }
    if (!errors.empty()) {
        return 1;
    }
    out << "assets ok: " << loader.screenIndices().size() << " screens, " << countTemplateFiles(assetDir)
        << " templates\n";
    return 0;
}

} // namespace updraft::sim
