#pragma once

#include "platform/world/Component.h"
#include "platform/world/Routine.h"
#include "platform/world/SingleInstance.h"

namespace updraft {

// Makes every screen change from inside the game: closes the cloud curtain, banks a run that is being
// left, and loads the next screen a second later at normal speed.
class LvlLoader : public Component, public SingleInstance<LvlLoader> {
public:
    // Index of the screen to load next.
    int lvl = 0;

    void onCreated() override;

    void LoadLvl();
    void LoadMenu();
    void LoadNonGameScenes(int wantedScene);
    void RestartLvl();

    Routine LoadLvlCor();

private:
    void ChangeTo(int screen);
};

} // namespace updraft
