#pragma once

#include "platform/world/Component.h"
#include "platform/world/SingleInstance.h"

namespace updraft {

class WorldObject;

// The style shop's note on the premium styles 8 and 9: their balloon shrugs off the first hit of a run.
class BonusTextSwitch : public Component, public SingleInstance<BonusTextSwitch> {
public:
    WorldObject* bonusText = nullptr;

    void onCreated() override;
    void onActivated() override;

    void BonusText(int posNum);
};

} // namespace updraft
