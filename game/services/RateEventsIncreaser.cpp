#include "game/services/RateEventsIncreaser.h"

#include "platform/services/RatePrompt.h"
#include "platform/services/Services.h"

namespace updraft {

// Services always holds a rate prompt (a stand-in until the app installs its own), so it exists here.
void RateEventsIncreaser::onFirstFrame() {
    Services::ratePrompt().countCustomEvent();
}

} // namespace updraft
