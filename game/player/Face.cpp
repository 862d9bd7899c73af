#include "game/player/Face.h"

#include "game/hazards/Pool.h"
#include "game/hazards/PoolKinds.h"
#include "game/player/BalloonCollisions.h"
#include "game/player/Thorns.h"
#include "game/run/PrefKeys.h"
#include "platform/core/Random.h"
#include "platform/prefs/PrefStore.h"
#include "platform/world/Time.h"
#include "platform/world/WorldObject.h"

#include <algorithm>

namespace updraft {

namespace {

constexpr size_t kMoods = 3;
constexpr size_t kDecorations = 2;
constexpr float kReturnSeconds = 2.0f;

bool protectedBalloon() {
    return BalloonCollisions::instance->shield || Thorns::instance->thorns;
}

bool isDanger(const WorldObject& other) {
    return other.compareTag("Enemy") || other.compareTag("BalloonBomb") || other.compareTag("Boss");
}

void showOnly(const std::vector<WorldObject*>& objects, size_t shown) {
    for (size_t i = 0; i < objects.size(); ++i) {
        setActive(objects[i], i == shown);
    }
}

constexpr std::array<std::vector<WorldObject*> Face::*, Face::kStyles> kSets{
    &Face::faces01, &Face::faces02, &Face::faces03, &Face::faces04, &Face::faces05,
    &Face::faces06, &Face::faces07, &Face::faces08, &Face::faces09, &Face::faces10};

} // namespace

void Face::onCreated() {
    if (!anotherTrFaces) {
        registerInstance();
    }
}

// The style is chosen on the first frame in play, which for a pooled traffic balloon comes long after it
// was made.
void Face::reserveRoom() {
    size_t largest = 0;
    for (const auto set : kSets) {
        largest = std::max(largest, (this->*set).size());
    }
    faces.reserve(largest);
}

void Face::checkLoaded(std::vector<std::string>& problems) const {
    for (size_t s = 0; s < kSets.size(); ++s) {
        const size_t n = (this->*kSets[s]).size();
        if (n != kMoods) {
            problems.push_back("faces" + std::string(s < 9 ? "0" : "") + std::to_string(s + 1) +
                               " needs 3 objects (rest, confident, fright), has " + std::to_string(n));
        }
    }
    if (premiumFace.size() != kDecorations) {
        problems.push_back("premiumFace needs 2 objects, has " + std::to_string(premiumFace.size()));
    }
}

int Face::StoredStyle() {
    const int s = PrefStore::current().getInt(PrefKeys::Style, 0);
    return s >= 0 && s < kStyles ? s : 0;
}

const std::vector<WorldObject*>& Face::StyleSet(int style) const {
    return this->*kSets[static_cast<size_t>(style)];
}

void Face::onFirstFrame() {
    anotherTrFaces ? ChooseFaceOtherBalloons() : ChooseFace();
}

void Face::ChooseFace() {
    chosenStyle_ = StoredStyle();
    faces = StyleSet(chosenStyle_);
    premium = chosenStyle_ >= kPremiumStyle;
    if (premium) {
        setActive(premiumFace[static_cast<size_t>(chosenStyle_ - kPremiumStyle)], true);
    }
    SetFace(0);
}

void Face::ChooseFaceOtherBalloons() {
    const int own = StoredStyle();
    do {
        anotherFaceNumber = Random::range(0, kStyles);
    } while (anotherFaceNumber == own);
    faces = StyleSet(anotherFaceNumber);
    if (anotherFaceNumber >= kPremiumStyle) {
        showOnly(premiumFace, static_cast<size_t>(anotherFaceNumber - kPremiumStyle));
    }
    SetFace(0);
}

void Face::SetFace(int face) {
    if (faces.empty()) {
        return;
    }
    if (face == 1) {
        confidentFrame_ = Time::frameCount();
    }
    showOnly(faces, static_cast<size_t>(face));
    if (face != 0) {
        // Every non-rest face schedules its own return; the last one to fire leaves the face at rest.
        after(kReturnSeconds, [this] { ResetFace(); });
    }
}

void Face::ResetFace() {
    SetFace(0);
}

void Face::TurnOffPremium() {
    Pool::instance->SpawnPooledObject(PoolKinds::Explosion, object().position());
    if (chosenStyle_ >= kPremiumStyle) {
        setActive(premiumFace[static_cast<size_t>(chosenStyle_ - kPremiumStyle)], false);
    }
    premium = false;
}

void Face::onBeginTouch(WorldObject& other) {
    if (!anotherTrFaces) {
        PlayerBeginTouch(other);
    } else if (other.compareTag("Balloon") || other.compareTag("Blow")) {
        SetFace(2);
    }
}

void Face::PlayerBeginTouch(const WorldObject& other) {
    if (isDanger(other)) {
        SetFace(protectedBalloon() ? 1 : Fright());
    } else if (other.compareTag("Cliff")) {
        SetFace(Fright());
    }
}

// The balloon's contacts may spend the shield and show the confident face before this area hears of the
// same hit in the same contact pass; the absorbed hit keeps its confident face.
int Face::Fright() const {
    return confidentFrame_ == Time::frameCount() ? 1 : 2;
}

// An enemy that parks itself in the contact pass that hit the shield also ends its touch; resting then
// would undo the confident face at once, so only a danger still in play brings the rest, and otherwise
// the 2 s return decides.
void Face::onEndTouch(WorldObject& other) {
    if (!other.activeInHierarchy()) {
        return;
    }
    if (!anotherTrFaces) {
        PlayerEndTouch(other);
    } else if (other.compareTag("Balloon")) {
        SetFace(0);
    }
}

void Face::PlayerEndTouch(const WorldObject& other) {
    if (isDanger(other) || other.compareTag("Cliff")) {
        SetFace(0);
    }
}

} // namespace updraft
