#pragma once

#include <string>
#include <string_view>

namespace updraft {

// What the game asks of the device: open a web page, go to the background, quit.
class Host {
public:
    static constexpr std::size_t kMaxUrlLength = 2048;

    virtual ~Host() = default;

    // Only http and https addresses are opened; anything else is refused with false and a message on
    // stderr, before any implementation sees it.
    bool openUrl(const std::string& url);
    virtual void moveToBackground() = 0;
    virtual void quit() = 0;

    static bool isWebAddress(std::string_view url);

protected:
    // Gets only addresses that passed isWebAddress().
    virtual bool launchUrl(const std::string& url) = 0;
};

} // namespace updraft
