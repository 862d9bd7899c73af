#pragma once

#include "platform/world/Component.h"
#include "platform/world/SingleInstance.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace updraft {

class WorldObject;

// The face a balloon wears: at rest, confident when something hits it while it is protected, frightened
// when danger touches it unprotected, and back at rest two seconds later. The player's face follows the
// stored style; styles 8 and 9 add a decoration that takes the first hit. A traffic balloon wears any
// other style.
class Face : public Component, public SingleInstance<Face> {
public:
    static constexpr int kStyles = 10;
    static constexpr int kPremiumStyle = 8;

    // The set in use: rest, protected hit, fright.
    std::vector<WorldObject*> faces;
    std::vector<WorldObject*> faces01;
    std::vector<WorldObject*> faces02;
    std::vector<WorldObject*> faces03;
    std::vector<WorldObject*> faces04;
    std::vector<WorldObject*> faces05;
    std::vector<WorldObject*> faces06;
    std::vector<WorldObject*> faces07;
    std::vector<WorldObject*> faces08;
    std::vector<WorldObject*> faces09;
    std::vector<WorldObject*> faces10;
    bool premium = false;
    // The decorations of styles 8 and 9.
    std::vector<WorldObject*> premiumFace;
    bool anotherTrFaces = false;
    int anotherFaceNumber = 0;

    void onCreated() override;
    void reserveRoom() override;
    void onFirstFrame() override;
    void onBeginTouch(WorldObject& other) override;
    void onEndTouch(WorldObject& other) override;
    void checkLoaded(std::vector<std::string>& problems) const override;

    void SetFace(int face);
    void ResetFace();
    void TurnOffPremium();
    void ChooseFace();
    void ChooseFaceOtherBalloons();

    // The stored style, read as style 0 when it lies outside the ten sets.
    static int StoredStyle();

private:
    const std::vector<WorldObject*>& StyleSet(int style) const;
    void PlayerBeginTouch(const WorldObject& other);
    void PlayerEndTouch(const WorldObject& other);
    int Fright() const;

    // The style chosen on the first frame; its decoration is the one that bursts off.
    int chosenStyle_ = 0;
    // The frame of the last confident face, so that a fright from the same contact pass does not undo it.
    uint64_t confidentFrame_ = UINT64_MAX;
};

} // namespace updraft
