#pragma once

#include "platform/world/Component.h"
#include "platform/world/SingleInstance.h"

#include <string>

namespace updraft {

class WorldObject;

// A menu button that unfolds a group of link buttons; a link opens its web page and folds the group.
class MoreBtn : public Component, public SingleInstance<MoreBtn> {
public:
    WorldObject* btns = nullptr;
    bool on = false;

    void onCreated() override;
    void onDeactivated() override;
    void onFrame() override;

    void OpenSite(const std::string& web);
    void BtnsOn();
    void BtnsOff();
};

} // namespace updraft
