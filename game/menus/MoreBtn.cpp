#include "game/menus/MoreBtn.h"

#include "platform/services/Host.h"
#include "platform/services/Services.h"
#include "platform/world/Input.h"
#include "platform/world/WorldObject.h"

namespace updraft {

void MoreBtn::onCreated() {
    registerInstance();
}

void MoreBtn::onDeactivated() {
    BtnsOff();
}

// The menu's own back-key handling runs in the same frame as well.
void MoreBtn::onFrame() {
    if (Input::backDown()) {
        BtnsOff();
    }
}

// The host opens http and https addresses only.
void MoreBtn::OpenSite(const std::string& web) {
    Services::host().openUrl(web);
    BtnsOn();
}

void MoreBtn::BtnsOn() {
    on = !on;
    setActive(btns, on);
}

void MoreBtn::BtnsOff() {
    on = false;
    setActive(btns, false);
}

} // namespace updraft
