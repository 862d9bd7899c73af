/*
 * Carries out the game's requests to go to the background, quit or open a page by handing each to
 * SDL or to the app's callback.
 */
#include "platform/sdl/DesktopHost.h"

#include <SDL.h>

#include <iostream>
#include <utility>

namespace updraft {

DesktopHost::DesktopHost(SDL_Window* window) : window_(window) {}

DesktopHost::DesktopHost(std::function<void()> moveToBackground)
    : moveToBackground_(std::move(moveToBackground)) {}

void DesktopHost::moveToBackground() {
    // The callback wins over the window; with neither set, the request does nothing.
    if (moveToBackground_) {
        moveToBackground_();
    } else if (window_ != nullptr) {
        SDL_MinimizeWindow(window_);
    }
}

void DesktopHost::quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    // A return of 0 means an event filter dropped the event, so only negative values are errors.
    if (SDL_PushEvent(&event) < 0) {
        std::cerr << "updraft: could not ask the game to quit: " << SDL_GetError() << '\n';
    }
}

bool DesktopHost::launchUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) {
        return true;
    }
    std::cerr << "updraft: could not open \"" << url << "\": " << SDL_GetError() << '\n';
    return false;
}

} // namespace updraft
