#pragma once

#include "platform/data/AssetLoader.h"
#include "platform/media/UISystem.h"
#include "platform/physics/ContactSystem.h"
#include "platform/world/World.h"

#include <future>
#include <string>
#include <vector>

namespace updraft {

// The game without its window: the world with its screen loader, the contact pass and the UI's input.
// The window app and the headless runner both drive one of these, one frame at a time. Component classes
// (the platform's and the game's) must be registered before it is made.
class Runtime {
public:
    explicit Runtime(std::string assetDir = UPDRAFT_ASSET_DIR);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    World& world() { return world_; }
    AssetLoader& assets() { return assets_; }
    UISystem& ui() { return ui_; }
    ContactSystem& contacts() { return contacts_; }

    // Starts reading the templates on a thread of its own, for start() to take over: a window opens
    // meanwhile. Until start() nothing else may use the runtime or build objects anywhere.
    void readTemplatesAhead();
    // Reads every template (or waits for those read ahead), then loads the screen at once. Errors are
    // printed to stderr with their file and place; the screen does not start when there is any.
    bool start(int screen);
    // One frame: the outside services deliver their outcomes, saved progress a lock held back is retried,
    // then the world runs its frame.
    void frame(float unscaledDelta, const InputFrame& input);
    // The errors of the last screen load.
    const std::vector<LoadError>& errors() const { return errors_; }

private:
    // The systems outlive the world, whose areas and buttons leave them when they are destroyed.
    ContactSystem contacts_;
    UISystem ui_;
    World world_;
    AssetLoader assets_;
    std::vector<LoadError> errors_;
    // The problems of the templates being read ahead; it goes before the loader it reads into.
    std::future<std::vector<LoadError>> templatesRead_;
};

// Registers the runtime's own component classes (media, trigger areas).
void registerPlatformComponents(Registry& registry);

} // namespace updraft
