/*
 * Opens the window and runs the game in it until a quit event arrives. Each pass of run() measures
 * the time since the last one, lets frame() do the work, then sleeps until the next frame is due.
 * Within frame(), SDL events go first into pointer_ and keys_, which together make the input the
 * runtime gets; sound and drawing follow, so they show the state after the update. open() must
 * have succeeded before run(), since drawing uses the window, renderer and drawer without checking
 * them.
 */
#include "platform/sdl/SdlApp.h"

#include "platform/runtime/Runtime.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/world/Time.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

namespace updraft {

SdlApp::SdlApp() = default;

SdlApp::~SdlApp() {
    // Teardown runs against the order of open(): the drawer goes before the renderer it uses, and
    // the renderer before its window. open() may have stopped halfway, hence the checks.
    drawer_.reset();
    audio_.close();
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (sdlStarted_) {
        if (TTF_WasInit() != 0) {
            TTF_Quit();
        }
        SDL_Quit();
    }
}

bool SdlApp::open() {
    // Makes Android's Back button arrive as the key SDLK_AC_BACK instead of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "cannot start SDL: %s\n", SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    window_ = SDL_CreateWindow("Updraft", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                               kWindowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        std::fprintf(stderr, "cannot open the window: %s\n", SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) {
        // Without a usable accelerated renderer, the software one takes over, and this one does
        // not ask for vsync.
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) {
        std::fprintf(stderr, "cannot draw in the window: %s\n", SDL_GetError());
        return false;
    }
    drawer_ = std::make_unique<SdlRenderer>(renderer_);
    audio_.open();
    return true;
}

int SdlApp::run(Runtime& runtime) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // Read just before the loop, so the time spent loading does not count in the first frame's
    // delta.
    uint64_t last = SDL_GetPerformanceCounter();
    nextFrame_ = last;
    while (!quit_) {
        const uint64_t now = SDL_GetPerformanceCounter();
        const auto dt = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        if (!frame(runtime, dt)) {
            break;
        }
        waitForNextFrame();
    }
    return 0;
}

bool SdlApp::frame(Runtime& runtime, float dt) {
    World& world = runtime.world();
    pointer_.beginFrame();
    pollEvents(world);
    // A quit found among the events ends the loop before the world runs or draws another frame.
    if (quit_) {
        return false;
    }
    // A copy, so what the keys add stays out of the pointer's own state, which carries over
    // between frames.
    InputFrame input = pointer_.frame();
    keys_.apply(input);
    runtime.frame(dt, input);
    audio_.sync(world);
    drawer_->draw(world);
    SDL_RenderPresent(renderer_);
    return true;
}

void SdlApp::waitForNextFrame() {
    const int fps = Time::targetFrameRate();
    // A target of zero or less means no limit here, leaving the pace to vsync if the renderer has
    // it.
    if (fps <= 0) {
        return;
    }
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    // In counter ticks: at 1,000,000 ticks a second and 60 frames a second, a period is 16,666.
    const uint64_t period = frequency / static_cast<uint64_t>(fps);
    const uint64_t now = SDL_GetPerformanceCounter();
    // The due time advances by a whole period rather than from now, so a frame that ran slightly
    // late shortens the next wait and the average rate holds.
    nextFrame_ += period;
    // After a stall (or with vsync slower than the target) start counting again from now.
    if (nextFrame_ + period < now) {
        nextFrame_ = now;
        return;
    }
    if (nextFrame_ > now) {
        // Whole milliseconds, rounded down: 5,500 ticks left at 1,000,000 a second give a delay of
        // 5 ms. Multiplying before dividing keeps the fraction of a second from becoming 0.
        SDL_Delay(static_cast<Uint32>((nextFrame_ - now) * 1000 / frequency));
    }
}

void SdlApp::pollEvents(World& world) {
    SDL_Event e;
    // Empties the queue, so several events of one frame all reach the same InputFrame.
    while (SDL_PollEvent(&e) != 0) {
        handle(e, world);
    }
}

void SdlApp::handle(const SDL_Event& e, World& world) {
    switch (e.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    // Touches arrive twice (as SDL_FINGER* and as mouse events); only the mouse stream is read.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Other mouse buttons are ignored, so they can neither start nor end a press.
        if (e.button.button == SDL_BUTTON_LEFT) {
            const Vec3 p = toReference(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                pointer_.press(p);
            } else {
                pointer_.release(p);
            }
        }
        break;
    case SDL_MOUSEMOTION:
        pointer_.move(toReference(e.motion.x, e.motion.y));
        break;
    case SDL_KEYDOWN:
        handleKey(e.key);
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(e, world);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        // Going to the background is treated like losing focus, so a touch held at that moment is
        // ended too.
        setFocus(world, false);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        setFocus(world, true);
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // After a reset the contents of textures may be lost, so cached ones have to be made
        // again.
        drawer_->resetCaches();
        break;
    default:
        break;
    }
}

// A held key's repeats are not new presses.
void SdlApp::handleKey(const SDL_KeyboardEvent& e) {
    if (e.repeat != 0) {
        return;
    }
    switch (e.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
    case SDLK_p:
        // Presses only gather in keys_ here; frame() applies them once the queue is empty.
        keys_.press(GameKey::Back);
        break;
    case SDLK_LEFT:
    case SDLK_a:
        keys_.press(GameKey::Left);
        break;
    case SDLK_RIGHT:
    case SDLK_d:
        keys_.press(GameKey::Right);
        break;
    case SDLK_UP:
    case SDLK_w:
        keys_.press(GameKey::Up);
        break;
    case SDLK_DOWN:
    case SDLK_s:
        keys_.press(GameKey::Down);
        break;
    case SDLK_SPACE:
        keys_.press(GameKey::Space);
        break;
    default:
        break;
    }
}

void SdlApp::handleWindowEvent(const SDL_Event& e, World& world) {
    switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
        setFocus(world, false);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        setFocus(world, true);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        drawer_->resetCaches();
        break;
    default:
        break;
    }
}

void SdlApp::setFocus(World& world, bool focused) {
    if (!focused) {
        // Ended here because the release may go to another window. Events are handled after
        // beginFrame(), so the game can still see this release in the same frame.
        pointer_.cancel();
    }
    world.broadcastFocus(focused);
    audio_.pauseAll(!focused);
}

Vec3 SdlApp::toReference(int windowX, int windowY) const {
    // Mouse positions are in window points, which differ from the drawing's pixels on hi-DPI screens.
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // A press stands at the centre of its pixel, never on the edge between two, so the middle of the
    // screen is never exactly world x = 0 (which the steering reads as "no press").
    Vec3 point{static_cast<float>(windowX) + 0.5f, static_cast<float>(windowY) + 0.5f, 0.0f};
    // Fitted anew for each event from the current window size, so a resize needs no stored layout
    // to be updated.
    return Letterbox::fit(w, h).toReference(point);
}

} // namespace updraft
