#pragma once

#include "platform/core/Vec3.h"
#include "platform/world/Component.h"
#include "platform/world/Routine.h"
#include "platform/world/SingleInstance.h"

#include <string>
#include <vector>

namespace updraft {

class Button;
class Text;
class WorldObject;

// The level panel of the menu: browses the six levels, shows each level's stars and whether it can be
// played (the previous level has all five stars and the engine has reached the level's requirement), and
// stores the chosen level.
class LevelSelector : public Component, public SingleInstance<LevelSelector> {
public:
    // The strip of level cards; its local position puts the browsed card in view.
    WorldObject* lvls = nullptr;
    std::vector<WorldObject*> lvlsGO;
    std::vector<WorldObject*> lvlsContentGO;
    // The strip's local position for each level, in its parent's units.
    std::vector<Vec3> positions;
    // The browsed level, 0-based.
    int posNum = 0;
    bool changeLvl = false;
    // Units of `positions` per second.
    float speed = 20.0f;
    int starsLvl00 = 0;
    int starsLvl01 = 0;
    int starsLvl02 = 0;
    int starsLvl03 = 0;
    int starsLvl04 = 0;
    int starsLvl05 = 0;
    Button* okBtn = nullptr;
    WorldObject* allStars = nullptr;
    std::vector<WorldObject*> starImages;
    // The engine level each level needs.
    std::vector<int> requiredLvl{0, 2, 3, 4, 5, 6};
    WorldObject* requiredLvlInfo = nullptr;
    Text* requiredLvlInfoText = nullptr;
    RoutineHandle deactLvlsCor;

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void checkLoaded(std::vector<std::string>& problems) const override;

    void LeftLvl();
    void RightLvl();
    void CanClickOkBtn();
    void SelectChoosenLvl();
    void BackFromLvlsDeviceBtn();
    void LockLevelBtns();
    void UnlockLevelBtns(int starsNumber);
    void ResetStars(int starsNumber);
    void ShowReqLvlInfo(bool show);
    void DeactivateLvls();

    Routine DeactivateLvlsCor();

private:
    // The browsing step to `level`: its lock state, the hide sequence and the preview's colours.
    void Browse(int level);
    // Stars won in level `level` + 1.
    int Stars(int level) const;
    // The stored level, read as the nearest level of the table.
    int StoredLvl() const;
};

} // namespace updraft
