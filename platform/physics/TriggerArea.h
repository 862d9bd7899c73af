#pragma once

#include "platform/core/Vec3.h"
#include "platform/world/Component.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace updraft {

class AreaShape;
class ContactSystem;

// A trigger area on its object: a shape placed at `offset` in the object's local space and scaled and
// turned with the object's world transform. While it is live (enabled, on an object active in the
// hierarchy) the contact pass tells the components of its object when it begins and stops touching
// another object's area. Its tag is its object's tag.
class TriggerArea : public Component {
public:
    // Joins the current contact system.
    TriggerArea();
    ~TriggerArea() override;

    Vec3 offset{};

    const std::string& tag() const;
    // The area as it stands in the world now.
    virtual void worldShape(AreaShape& out) const = 0;

    // An area made while there was no contact system joins the current one when it is activated.
    void onActivated() final;
    // Every deactivation ends the area's pairs, even when it is live again by the next contact pass.
    void onDeactivated() final;
    // The object is going away for good: its pairs end now, as there is no pass left to end them.
    void onDestroyed() final;

protected:
    Vec3 worldCenter() const;

private:
    friend class ContactSystem;

    ContactSystem* system_ = nullptr;
    size_t slot_ = 0;
    uint32_t deactivations_ = 0;
};

} // namespace updraft
