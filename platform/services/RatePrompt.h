#pragma once

#include "platform/services/LoopService.h"

namespace updraft {

// The dialog that invites the player to rate the game in the store. It decides by itself when to
// appear, so asking often is harmless.
class RatePrompt : public LoopService {
public:
    virtual void showIfConditionsMet() = 0;
    // The count survives across starts and is one of the display conditions.
    virtual void countCustomEvent() = 0;
};

} // namespace updraft
