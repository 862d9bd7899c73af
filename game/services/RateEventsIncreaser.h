#pragma once

#include "platform/world/Component.h"

namespace updraft {

// Counts one custom event of the rate prompt each time its screen starts.
class RateEventsIncreaser : public Component {
public:
    void onFirstFrame() override;
};

} // namespace updraft
