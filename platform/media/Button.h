#pragma once

#include "platform/data/Binding.h"
#include "platform/world/Component.h"

#include <vector>

namespace updraft {

// A widget that calls its bindings, in order, when pressed and released over its object's UIRect while
// interactable and live (UISystem does the pressing). Its Image, if any, is drawn darker while pressed
// and greyed while not interactable.
class Button : public Component {
public:
    bool interactable = true;
    std::vector<Binding> onClick;

    ~Button() override;
    void onDeactivated() override;

    // Calls every binding in order, even when an earlier one turns the button off.
    void click();
    // Held down by the pointer right now.
    bool pressed() const;
};

} // namespace updraft
