#pragma once

#include "platform/world/Component.h"
#include "platform/world/SingleInstance.h"

namespace updraft {

class Text;
class WorldObject;

// Turns the pause menu into the game-over menu when the run is over: the title says so and a summary
// shows the run's distance, the best score and the diamonds the run banks. A pause alone never
// changes the menu.
class RunSummary : public Component, public SingleInstance<RunSummary> {
public:
    Text* title = nullptr;
    WorldObject* summary = nullptr;
    Text* distanceText = nullptr;
    Text* bestText = nullptr;
    Text* diamondsText = nullptr;

    void onCreated() override;

    void ShowGameOver();
};

} // namespace updraft
