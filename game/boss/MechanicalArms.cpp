/*
 * Slides two arms and a pair of guns sideways between the boss and the lane points. SetHands only
 * records a position; onFrame then extends toward it through ChooseHand, or folds through
 * HideHands while on is false. Chain runs last in either case, moving this object onto the boss
 * and pulling the middle pieces along. The lerp values persist between frames, and ResetLerps is
 * what starts a movement afresh.
 */
#include "game/boss/MechanicalArms.h"

#include "platform/core/Motion.h"
#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"

#include <algorithm>
#include <cmath>

namespace updraft {

namespace {

constexpr size_t kLanes = 3;
constexpr size_t kGuns = 2;
constexpr float kExtendRate = 0.5f;
constexpr float kFoldRate = 0.1f;
constexpr float kGunsInPlace = 0.03f;

// Every arm and gun move changes only x: from where the object is toward `targetX` at parameter `t`.
void slideX(WorldObject* o, float targetX, float t) {
    // The slide starts from the present x, not from a stored start, so a growing t takes a growing
    // share of what is left. From 0 toward 2, t = 0.25 gives 0.5, and the next frame goes on from
    // there.
    Vec3 p = o->position();
    p.x = lerp(p.x, targetX, t);
    o->setPosition(p);
}

void slideAll(const std::vector<WorldObject*>& pieces, float targetX, float t) {
    for (WorldObject* piece : pieces) {
        slideX(piece, targetX, t);
    }
}

} // namespace

void MechanicalArms::onCreated() {
    registerInstance();
}

void MechanicalArms::checkLoaded(std::vector<std::string>& problems) const {
    if (boss == nullptr) {
        problems.push_back("boss is required");
    }
    if (positions.size() < kLanes) {
        problems.push_back("positions needs 3 lane points, has " + std::to_string(positions.size()));
    }
    // ChooseHand indexes guns 0 and 1 and the first piece of each arm directly, so these sizes
    // must hold before the first frame.
    if (guns.size() != kGuns) {
        problems.push_back("guns needs 2 objects, has " + std::to_string(guns.size()));
    }
    if (piecesL.empty() || piecesL.size() != piecesR.size()) {
        problems.push_back("piecesL and piecesR need the same number of pieces, at least one");
    }
}

void MechanicalArms::onFrame() {
    if (on) {
        ChooseHand(armsPosNum);
    } else {
        HideHands();
    }
    Chain();
}

void MechanicalArms::SetHands(int currentArmsPosNum) {
    on = true;
    armsPosNum = currentArmsPosNum;
}

// The guns stand over the two lane points other than the one numbered like the boss's top position.
void MechanicalArms::ChooseHand(int hand) {
    const float dt = Time::deltaTime();
    float gunsLaneX = 0.0f;
    // An outer position folds the whole arm on its own side with lerp3 and sends the other arm's
    // first piece out with the guns. The middle position extends both arms on lerpLR.
    if (hand == 0) {
        on = true;
        lerp2 += kExtendRate * dt;
        lerp3 += kExtendRate * dt;
        slideAll(piecesL, OwnX(), lerp3);
        slideX(piecesR[0], LaneX(2), lerp2);
        slideX(guns[0], LaneX(2), lerp2);
        slideX(guns[1], LaneX(1), lerp2);
        gunsLaneX = LaneX(2);
    } else if (hand == 1) {
        on = true;
        lerpLR += kExtendRate * dt;
        slideX(piecesL[0], LaneX(0), lerpLR);
        slideX(piecesR[0], LaneX(2), lerpLR);
        slideX(guns[0], LaneX(2), lerpLR);
        slideX(guns[1], LaneX(0), lerpLR);
        gunsLaneX = LaneX(2);
    } else if (hand == 2) {
        on = true;
        lerp1 += kExtendRate * dt;
        lerp3 += kExtendRate * dt;
        slideX(piecesL[0], LaneX(0), lerp1);
        slideAll(piecesR, OwnX(), lerp3);
        slideX(guns[0], LaneX(1), lerp1);
        slideX(guns[1], LaneX(0), lerp1);
        gunsLaneX = LaneX(1);
    } else {
        return;
    }
    // Only gun 0 is measured, against the lane it was just sent to. Once it is within 0.03, the
    // guns grow in y from 0 to 1 over a second.
    if (std::fabs(guns[0]->position().x - gunsLaneX) < kGunsInPlace) {
        ShowGuns(true);
    }
}

void MechanicalArms::ShowGuns(bool show) {
    if (show) {
        lerpGuns += Time::deltaTime();
    }
    for (WorldObject* gun : guns) {
        const Vec3 s = gun->localScale();
        gun->setLocalScale(show ? Vec3{s.x, lerp(0.0f, 1.0f, lerpGuns), s.z} : Vec3{1.0f, 0.0f, 1.0f});
    }
}

// lerp3 is not capped; only ResetLerps brings it back to 0, so a fold after a hit starts gently.
void MechanicalArms::HideHands() {
    const float step = Time::deltaTime() * kFoldRate;
    on = false;
    lerp3 += step;
    slideAll(piecesL, OwnX(), lerp3);
    // This second step makes lerp3 rise by 0.2 per second in all, and puts the right arm and guns
    // one step ahead of the left.
    lerp3 += step;
    slideAll(piecesR, OwnX(), lerp3);
    slideAll(guns, OwnX(), lerp3);
    ShowGuns(false);
}

void MechanicalArms::ResetLerps() {
    lerp1 = 0.0f;
    lerp2 = 0.0f;
    lerpLR = 0.0f;
    lerp3 = 0.0f;
    lerpGuns = 0.0f;
}

// The hand moves only by the rules above and the last piece is never clamped, so the pieces between
// them trail the hand.
void MechanicalArms::Chain() {
    object().setPosition(boss->position());
    for (const std::vector<WorldObject*>* arm : {&piecesL, &piecesR}) {
        // Pieces are clamped outward from the hand, each against a neighbour already settled this
        // frame. With the hand at 3, clampDistance 1 and the next two pieces at 0, they move to 2
        // and 1. Arms of one or two pieces skip the loop. clampDistance must not be negative, or
        // clamp's bounds would cross.
        for (size_t i = 1; i + 1 < arm->size(); ++i) {
            WorldObject* piece = (*arm)[i];
            const float previousX = (*arm)[i - 1]->localPosition().x;
            Vec3 p = piece->localPosition();
            p.x = std::clamp(p.x, previousX - clampDistance, previousX + clampDistance);
            piece->setLocalPosition(p);
        }
    }
}

float MechanicalArms::LaneX(int lane) const {
    return positions[static_cast<size_t>(lane)]->position().x;
}

float MechanicalArms::OwnX() const {
    // Chain set this position on the previous frame, so folding aims at where the boss was then.
    return object().position().x;
}

} // namespace updraft
