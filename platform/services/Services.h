#pragma once

#include "platform/services/ServiceSet.h"

#include <vector>

namespace updraft {

class Overlay;

// Where game code reaches the outside services. The app and the runner install the implementations at
// start; until they do (unit tests of game code), local services that keep nothing and a headless host
// stand in. Installing replaces all four, so do it at start, never from inside a service's callback.
class Services {
public:
    static void install(ServiceSet set);
    // Drops the installed services; the next access installs the stand-ins.
    static void reset();

    static AdsService& ads();
    static GameServices& gameServices();
    static RatePrompt& ratePrompt();
    static Host& host();

    // Called by the frame loop once per frame, at input time: advances the services and delivers the
    // outcomes they owe the game. Outcomes reach the game from here only.
    static void update(float unscaledDt);

    // The visible service screens, the top one last (into `out`, which keeps its room, for drawing).
    static std::vector<const Overlay*> overlays();
    static void overlays(std::vector<const Overlay*>& out);
    // While true the game below gets no pointer input.
    static bool overlayActive();
    // In reference pixels; true when a service screen took the event. A release goes where its press
    // went, so the game never sees a press without its release or the reverse.
    static bool pointerDown(float x, float y);
    static bool pointerUp(float x, float y);

private:
    static ServiceSet& current();
    template <class T>
    static void visibleOverlays(std::vector<T*>& out);
    // The last of the visible screens with the highest stack order: the one on top.
    static Overlay* topOverlay();
};

} // namespace updraft
