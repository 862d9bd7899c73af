#pragma once

#include "platform/services/Host.h"

#include <string>
#include <vector>

namespace updraft {

// A host without a window: it records what the game asked, for tests and the headless runner.
class HeadlessHost : public Host {
public:
    void moveToBackground() override { ++backgroundRequests_; }
    void quit() override { quitRequested_ = true; }

    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    int backgroundRequests() const { return backgroundRequests_; }
    bool quitRequested() const { return quitRequested_; }

protected:
    bool launchUrl(const std::string& url) override;

private:
    std::vector<std::string> openedUrls_;
    int backgroundRequests_ = 0;
    bool quitRequested_ = false;
};

} // namespace updraft
