#pragma once

#include "platform/services/Host.h"

#include <functional>

struct SDL_Window;

namespace updraft {

// The host of the windowed game: web pages through SDL_OpenURL (no shell involved), going to the
// background by minimising the window (or a callback the app gives), quitting through an SDL_QUIT event
// so the frame loop ends the way it does when the window is closed.
class DesktopHost : public Host {
public:
    explicit DesktopHost(SDL_Window* window);
    explicit DesktopHost(std::function<void()> moveToBackground);

    void moveToBackground() override;
    void quit() override;

protected:
    bool launchUrl(const std::string& url) override;

private:
    SDL_Window* window_ = nullptr;
    std::function<void()> moveToBackground_;
};

} // namespace updraft
