#pragma once

#include "platform/world/Component.h"
#include "platform/world/SingleInstance.h"

namespace updraft {

class Animator;
class Image;
class WorldObject;

// The ring of thorns around the balloon: the things that run into it are destroyed by their own code,
// and each enemy or bomb uses up one unit of the endurance bought in the menu; a bar shows what is left.
class Thorns : public Component, public SingleInstance<Thorns> {
public:
    // Plays "ThornsOff" when the ring retracts.
    Animator* anim = nullptr;
    WorldObject* allThorns = nullptr;
    int collisionCounter = 0;
    float endurance = 0.0f;
    WorldObject* uiCounterGO = nullptr;
    Image* uiCounter = nullptr;
    bool thorns = false;

    void onCreated() override;
    void onFirstFrame() override;

    void ThornsOn();
    void ThornsOff();
    void ThornsOffPlus();
    void ThornCollision(WorldObject& other);
    void SetEndurance();

private:
    void CountHits(int hits);
    void LowerBar();
    void ThornsGOOff();
};

} // namespace updraft
