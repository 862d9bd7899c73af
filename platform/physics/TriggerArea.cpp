/*
 * Ties an area's lifetime to the contact system: it joins on construction or a later activation,
 * reports each change of liveness, has its pairs ended on destruction, and leaves in its
 * destructor.
 */
#include "platform/physics/TriggerArea.h"

#include "platform/physics/ContactSystem.h"
#include "platform/world/WorldObject.h"

namespace updraft {

TriggerArea::TriggerArea() {
    if (ContactSystem* system = ContactSystem::current()) {
        system->add(*this);
    }
}

TriggerArea::~TriggerArea() {
    if (system_ != nullptr) {
        system_->remove(*this);
    }
}

const std::string& TriggerArea::tag() const {
    return object().tag();
}

void TriggerArea::onActivated() {
    ContactSystem* system = ContactSystem::current();
    if (system_ == nullptr && system != nullptr) {
        system->add(*this);
    } else if (system_ != nullptr) {
        system_->liveChanged(*this);
    }
}

void TriggerArea::onDeactivated() {
    // Pairs recorded earlier hold the old count, which is how the next pass knows to end them.
    ++deactivations_;
    if (system_ != nullptr) {
        system_->liveChanged(*this);
    }
}

void TriggerArea::onDestroyed() {
    if (system_ != nullptr) {
        system_->areaLeaving(*this);
    }
}

Vec3 TriggerArea::worldCenter() const {
    return object().transformPoint(offset);
}

} // namespace updraft
