#pragma once

#include "platform/core/Vec3.h"
#include "platform/sdl/PointerStream.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/world/KeyGestures.h"

#include <cstdint>
#include <memory>

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;
struct SDL_KeyboardEvent;

namespace updraft {

class Runtime;
class SdlRenderer;
class World;

// The game in a window: a portrait, resizable, hi-DPI aware window showing the reference screen
// letterboxed, the left mouse button (or the first finger, which SDL turns into mouse events) as the one
// pointer, Escape and the Android back key as "back", the frame rate held to Time::targetFrameRate(), and
// sound through SdlAudio (silent when there is no device).
class SdlApp {
public:
    static constexpr int kWindowWidth = 450;
    static constexpr int kWindowHeight = 975;

    SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;
    ~SdlApp();

    // Starts SDL and opens the window, its renderer and the audio device; false (with the reason on
    // stderr) when there is no window. No audio device is not an error.
    bool open();
    SDL_Window* window() const { return window_; }

    // Runs frames until the window is closed (or the host quits); returns the exit code.
    int run(Runtime& runtime);
    // One frame of that loop without the wait: events, the runtime's frame, sound, drawing, presenting.
    // False when the window was closed.
    bool frame(Runtime& runtime, float dt);

private:
    void pollEvents(World& world);
    void handle(const SDL_Event& e, World& world);
    void handleWindowEvent(const SDL_Event& e, World& world);
    void handleKey(const SDL_KeyboardEvent& e);
    Vec3 toReference(int windowX, int windowY) const;
    void setFocus(World& world, bool focused);
    void waitForNextFrame();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
    SdlAudio audio_;
    PointerStream pointer_;
    KeyGestures keys_;
    bool quit_ = false;
    bool sdlStarted_ = false;
    uint64_t nextFrame_ = 0;
};

} // namespace updraft
