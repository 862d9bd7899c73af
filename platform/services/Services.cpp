/*
 * Holds the installed services for the whole program and routes pointer events between the game
 * and the visible overlays. Access goes through current(), which installs in-memory defaults on
 * first use. install() gathers the overlay pointers once, and drawing and input then pick the
 * visible ones from that list. pressOwner links a press to its release, so the game does not
 * receive half of a gesture that began on an overlay.
 */
#include "platform/services/Services.h"

#include "platform/services/Overlay.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace updraft {

namespace {

enum class PressOwner { Nobody, Game, Overlay };

std::optional<ServiceSet> installed;
// Every screen the installed services may show, in service order; the services keep theirs for good.
std::vector<Overlay*> allOverlays;
PressOwner pressOwner = PressOwner::Nobody;

} // namespace

void Services::install(ServiceSet set) {
    // Must come first: the loop below calls overlays() on all three services without a null test.
    set.completeWithDefaults();
    installed = std::move(set);
    // The old pointers belonged to the services just replaced, so the list is rebuilt before
    // anything reads it.
    allOverlays.clear();
    for (LoopService* service : {static_cast<LoopService*>(installed->ads.get()),
                                 static_cast<LoopService*>(installed->gameServices.get()),
                                 static_cast<LoopService*>(installed->ratePrompt.get())}) {
        for (Overlay* overlay : service->overlays()) {
            if (overlay != nullptr) {
                allOverlays.push_back(overlay);
            }
        }
    }
    pressOwner = PressOwner::Nobody;
}

void Services::reset() {
    installed.reset();
    // The pointers lead into the destroyed services and must go with them. The next access
    // installs fresh defaults.
    allOverlays.clear();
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

template <class T>
void Services::visibleOverlays(std::vector<T*>& out) {
    // Called for its side effect: without an installed set the list would still be empty.
    current();
    out.clear();
    // In stack order, service order among equals; placed one by one, as there are only a few.
    for (Overlay* overlay : allOverlays) {
        if (!overlay->visible()) {
            continue;
        }
        // Finds the first overlay with a higher order and inserts before it, so equals keep
        // service order: orders 5, 2, 5 come out as 2, 5, 5 with the later service's 5 last.
        auto at = std::find_if(out.begin(), out.end(), [overlay](const Overlay* o) {
            return o->stackOrder() > overlay->stackOrder();
        });
        out.insert(at, overlay);
    }
}

Overlay* Services::topOverlay() {
    current();
    Overlay* top = nullptr;
    for (Overlay* overlay : allOverlays) {
        // The >= lets the later of two equals win, which matches the last entry visibleOverlays()
        // produces.
        if (overlay->visible() && (top == nullptr || overlay->stackOrder() >= top->stackOrder())) {
            top = overlay;
        }
    }
    return top;
}

std::vector<const Overlay*> Services::overlays() {
    std::vector<const Overlay*> visible;
    overlays(visible);
    return visible;
}

void Services::overlays(std::vector<const Overlay*>& out) {
    visibleOverlays(out);
}

bool Services::overlayActive() {
    return topOverlay() != nullptr;
}

bool Services::pointerDown(float x, float y) {
    Overlay* top = topOverlay();
    if (top == nullptr) {
        // Remembered so that the release also reaches the game, even if an overlay opens in
        // between.
        pressOwner = PressOwner::Game;
        return false;
    }
    pressOwner = PressOwner::Overlay;
    top->pointerDown(x, y);
    return true;
}

bool Services::pointerUp(float x, float y) {
    // Cleared at once, so a second release without a new press belongs to nobody.
    const PressOwner owner = std::exchange(pressOwner, PressOwner::Nobody);
    if (owner == PressOwner::Game) {
        return false;
    }
    // The overlay now on top may not be the one pressed; it then has no remembered button and
    // fires nothing.
    if (Overlay* top = topOverlay()) {
        top->pointerUp(x, y);
        return true;
    }
    // The screen that took the press closed before the release.
    return owner == PressOwner::Overlay;
}

} // namespace updraft
