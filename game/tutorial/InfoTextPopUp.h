#pragma once

#include "platform/world/Component.h"
#include "platform/world/SingleInstance.h"

#include <string>
#include <string_view>
#include <vector>

namespace updraft {

class Animator;
class Text;

// The pop-up line of level screens and the tutorial: short announcements shown and hidden by its
// animation.
class InfoTextPopUp : public Component, public SingleInstance<InfoTextPopUp> {
public:
    // States "PopUp" (short) and "PopUpLong".
    Animator* anim = nullptr;
    Text* text = nullptr;

    void onCreated() override;
    void checkLoaded(std::vector<std::string>& problems) const override;

    void ShowPopUpText(std::string_view currentText, bool longer);
};

} // namespace updraft
