/*
 * Records each requested address and reports success without opening it.
 */
#include "platform/services/HeadlessHost.h"

namespace updraft {

bool HeadlessHost::launchUrl(const std::string& url) {
    openedUrls_.push_back(url);
    return true;
}

} // namespace updraft
