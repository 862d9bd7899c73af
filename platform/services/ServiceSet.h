#pragma once

#include "platform/services/AdsService.h"
#include "platform/services/GameServices.h"
#include "platform/services/Host.h"
#include "platform/services/RatePrompt.h"

#include <memory>
#include <string>

namespace updraft {

// The four services the game reaches through Services. The host comes first so that it is destroyed
// last: the rate prompt refers to it.
struct ServiceSet {
    std::unique_ptr<Host> host;
    std::unique_ptr<AdsService> ads;
    std::unique_ptr<GameServices> gameServices;
    std::unique_ptr<RatePrompt> ratePrompt;

    // The local services, all keeping their data in one file (":memory:" for none).
    static ServiceSet local(const std::string& dbPath, std::unique_ptr<Host> host);
    // Fills what is missing with local services that keep nothing and a headless host.
    void completeWithDefaults();
};

} // namespace updraft
