/*
 * Shows one announcement at a time by replacing the text and starting the short or long animation.
 * A new call overwrites the line still on screen; there is no queue.
 */
#include "game/tutorial/InfoTextPopUp.h"

#include "platform/media/Animator.h"
#include "platform/media/Text.h"

#include <algorithm>
#include <cstddef>

namespace updraft {

namespace {

constexpr size_t kLineRoom = 64;

} // namespace

void InfoTextPopUp::onCreated() {
    registerInstance();
    // Room for the longest line the game announces, so that showing one in play only copies it.
    if (text != nullptr) {
        text->text.reserve(kLineRoom);
    }
}

void InfoTextPopUp::checkLoaded(std::vector<std::string>& problems) const {
    if (anim == nullptr || text == nullptr) {
        problems.push_back("anim and text are required");
        // Stops here because the state check below reads through anim.
        return;
    }
    for (const char* state : {"PopUp", "PopUpLong"}) {
        const bool found = std::any_of(anim->states.begin(), anim->states.end(),
                                       [state](const AnimatorState& s) { return s.name == state; });
        if (!found) {
            problems.push_back(std::string("anim has no state \"") + state + "\"");
        }
    }
}

void InfoTextPopUp::ShowPopUpText(std::string_view currentText, bool longer) {
    if (text != nullptr) {
        // Copies into the room reserved at creation, so a line of up to 64 characters needs no
        // allocation. The text is changed before the animation starts, so the old line is not
        // replayed.
        text->text.assign(currentText);
    }
    if (anim != nullptr) {
        anim->Play(longer ? "PopUpLong" : "PopUp");
    }
}

} // namespace updraft
