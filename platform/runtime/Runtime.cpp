/*
 * Wires the asset loader, the contact system and the UI system into one world and drives it. The
 * constructor gives the world callbacks that reach the loader through this object's address.
 * Templates come before the first screen: start() takes them from the background read if there was
 * one, else reads them itself, and any error there stops it before a screen is loaded.
 */
#include "platform/runtime/Runtime.h"

#include "platform/media/AudioClips.h"
#include "platform/media/AudioComponents.h"
#include "platform/media/MediaComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/Services.h"

#include <cstdio>

namespace updraft {

namespace {
void printErrors(const std::vector<LoadError>& errors) {
    for (const LoadError& e : errors) {
        std::fprintf(stderr, "%s\n", e.toString().c_str());
    }
}
} // namespace

void registerPlatformComponents(Registry& registry) {
    registerMediaComponents(registry);
    registerAudioComponents(registry);
    registerPhysicsComponents(registry);
}

Runtime::Runtime(std::string assetDir) : assets_(std::move(assetDir)) {
    assets_.setClipExists([](const std::string& name) { return AudioClips::exists(name); });
    world_.addSystem(&ui_);
    world_.addSystem(&contacts_);
    world_.setScreenLoader([this](World& world, int index) {
        // Cleared first, so errors() holds the problems of one load and not a pile from earlier
        // screens.
        errors_.clear();
        bool ok = assets_.loadScreen(world, index, errors_);
        printErrors(errors_);
        return ok;
    });
    world_.setScreenExists([this](int index) { return !assets_.screenFile(index).empty(); });
}

void Runtime::readTemplatesAhead() {
    templatesRead_ = std::async(std::launch::async, [this] {
        // The thread collects into its own list and hands it over through the future, so it never
        // touches errors_.
        std::vector<LoadError> errors;
        assets_.loadTemplates(errors);
        return errors;
    });
}

bool Runtime::start(int screen) {
    std::vector<LoadError> templateErrors;
    if (templatesRead_.valid()) {
        // get() waits for the thread to end and leaves the future invalid, so a later start()
        // would read the templates itself.
        templateErrors = templatesRead_.get();
    } else {
        assets_.loadTemplates(templateErrors);
    }
    if (!templateErrors.empty()) {
        printErrors(templateErrors);
        errors_ = templateErrors;
        return false;
    }
    return world_.loadScreenNow(screen);
}

void Runtime::frame(float unscaledDelta, const InputFrame& input) {
    Services::update(unscaledDelta);
    PrefStore::current().retrySaving();
    world_.frame(unscaledDelta, input);
}

} // namespace updraft
