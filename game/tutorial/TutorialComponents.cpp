#include "game/tutorial/TutorialComponents.h"

#include "game/tutorial/InfoTextPopUp.h"
#include "platform/data/Registry.h"
#include "platform/media/Animator.h"
#include "platform/media/Text.h"

namespace updraft {

void registerTutorialComponents(Registry& r) {
    r.add<InfoTextPopUp>("InfoTextPopUp")
        .field("anim", &InfoTextPopUp::anim)
        .field("text", &InfoTextPopUp::text)
        .op("ShowPopUpText", &InfoTextPopUp::ShowPopUpText);
}

} // namespace updraft
