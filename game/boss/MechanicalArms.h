#pragma once

#include "platform/world/Component.h"
#include "platform/world/SingleInstance.h"

#include <string>
#include <vector>

namespace updraft {

class WorldObject;

// The boss's two jointed arms and two guns: in the third attack they slide out toward the lanes the boss
// does not hover over, the pieces trailing the hands as a chain, and the guns grow once in place.
class MechanicalArms : public Component, public SingleInstance<MechanicalArms> {
public:
    WorldObject* boss = nullptr;
    // Lane points 0 .. 2; only their x is used.
    std::vector<WorldObject*> positions;
    // Index 0 is the hand at the free end, the last index the piece at the boss.
    std::vector<WorldObject*> piecesL;
    std::vector<WorldObject*> piecesR;
    std::vector<WorldObject*> guns;
    float clampDistance = 0.4f;

    bool on = false;
    int armsPosNum = 0;
    float lerp1 = 0.0f;
    float lerp2 = 0.0f;
    float lerpLR = 0.0f;
    float lerp3 = 0.0f;
    float lerpGuns = 0.0f;

    void onCreated() override;
    void onFrame() override;
    void checkLoaded(std::vector<std::string>& problems) const override;

    void SetHands(int currentArmsPosNum);
    void HideHands();
    void ResetLerps();
    void ChooseHand(int hand);
    void ShowGuns(bool show);
    void Chain();

private:
    float LaneX(int lane) const;
    float OwnX() const;
};

} // namespace updraft
