/*
 * Builds the set of services, either all on one file or by filling the gaps with in-memory ones.
 */
#include "platform/services/ServiceSet.h"

#include "platform/services/HeadlessHost.h"
#include "platform/services/LocalAds.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/LocalRatePrompt.h"

#include <string_view>
#include <utility>

namespace updraft {

ServiceSet ServiceSet::local(const std::string& dbPath, std::unique_ptr<Host> host) {
    ServiceSet set;
    set.host = std::move(host);
    // The host must exist before the rate prompt, which keeps a reference to it. Returning the set
    // moves the pointer, not the host, so that reference stays valid.
    if (!set.host) {
        set.host = std::make_unique<HeadlessHost>();
    }
    set.ads = std::make_unique<LocalAds>(dbPath);
    set.gameServices = std::make_unique<LocalGameServices>(dbPath);
    set.ratePrompt = std::make_unique<LocalRatePrompt>(dbPath, *set.host);
    return set;
}

void ServiceSet::completeWithDefaults() {
    // SQLite gives each connection to this name its own database, so the game services and the
    // rate prompt share no data here.
    const std::string memory(ServiceDb::kInMemory);
    if (!host) {
        host = std::make_unique<HeadlessHost>();
    }
    if (!ads) {
        ads = std::make_unique<LocalAds>(memory);
    }
    if (!gameServices) {
        gameServices = std::make_unique<LocalGameServices>(memory);
    }
    if (!ratePrompt) {
        ratePrompt = std::make_unique<LocalRatePrompt>(memory, *host);
    }
}

} // namespace updraft
