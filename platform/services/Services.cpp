#include "platform/services/Services.h"

#include "platform/services/Overlay.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace updraft {

namespace {

enum class PressOwner { Nobody, Game, Overlay };

std::optional<ServiceSet> installed;
PressOwner pressOwner = PressOwner::Nobody;

} // namespace

void Services::install(ServiceSet set) {
    set.completeWithDefaults();
    installed = std::move(set);
    pressOwner = PressOwner::Nobody;
}

void Services::reset() {
    installed.reset();
    pressOwner = PressOwner::Nobody;
}

ServiceSet& Services::current() {
    if (!installed) {
        install({});
    }
    return *installed;
}

AdsService& Services::ads() {
    return *current().ads;
}
GameServices& Services::gameServices() {
    return *current().gameServices;
}
RatePrompt& Services::ratePrompt() {
    return *current().ratePrompt;
}
Host& Services::host() {
    return *current().host;
}

void Services::update(float unscaledDt) {
    ServiceSet& set = current();
    set.ads->update(unscaledDt);
    set.gameServices->update(unscaledDt);
    set.ratePrompt->update(unscaledDt);
}

std::vector<Overlay*> Services::visibleOverlays() {
    ServiceSet& set = current();
    std::vector<Overlay*> visible;
    for (LoopService* service :
         {static_cast<LoopService*>(set.ads.get()), static_cast<LoopService*>(set.gameServices.get()),
          static_cast<LoopService*>(set.ratePrompt.get())}) {
        for (Overlay* overlay : service->overlays()) {
            if (overlay != nullptr && overlay->visible()) {
                visible.push_back(overlay);
            }
        }
    }
    std::sort(visible.begin(), visible.end(),
              [](const Overlay* a, const Overlay* b) { return a->stackOrder() < b->stackOrder(); });
    return visible;
}

std::vector<const Overlay*> Services::overlays() {
    const auto visible = visibleOverlays();
    return {visible.begin(), visible.end()};
}

bool Services::overlayActive() {
    return !visibleOverlays().empty();
}

bool Services::pointerDown(float x, float y) {
    const auto visible = visibleOverlays();
    if (visible.empty()) {
        pressOwner = PressOwner::Game;
        return false;
    }
    pressOwner = PressOwner::Overlay;
    visible.back()->pointerDown(x, y);
    return true;
}

bool Services::pointerUp(float x, float y) {
    const PressOwner owner = std::exchange(pressOwner, PressOwner::Nobody);
    if (owner == PressOwner::Game) {
        return false;
    }
    const auto visible = visibleOverlays();
    if (!visible.empty()) {
        visible.back()->pointerUp(x, y);
        return true;
    }
    // The screen that took the press closed before the release.
    return owner == PressOwner::Overlay;
}

} // namespace updraft
