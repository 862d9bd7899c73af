/*
 * Draws one frame of a world off screen and optionally writes it to a PNG. renderFrame() makes a
 * surface and a temporary software renderer on it, and saveScreenshot() saves and frees the
 * surface it gets back. Each failure prints its reason and releases what was made before it.
 */
#include "platform/sdl/Screenshot.h"

#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

namespace updraft {

SDL_Surface* renderFrame(World& world, int width, int height, const std::string& assetDir) {
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "screenshot: bad size %d x %d\n", width, height);
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        std::fprintf(stderr, "screenshot: cannot make a %d x %d picture: %s\n", width, height,
                     SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        std::fprintf(stderr, "screenshot: cannot draw: %s\n", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    {
        // The inner block ends the drawer before the renderer it draws with is destroyed.
        SdlRenderer drawer(renderer, assetDir, surface->format->format);
        drawer.draw(world);
        SDL_RenderPresent(renderer);
    }
    // The software renderer only borrows the surface, so the picture outlives it and passes to the
    // caller.
    SDL_DestroyRenderer(renderer);
    return surface;
}

bool saveScreenshot(World& world, const std::string& path, int width, int height) {
    SDL_Surface* surface = renderFrame(world, width, height);
    if (surface == nullptr) {
        return false;
    }
    // IMG_SavePNG returns 0 on success.
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) {
        std::fprintf(stderr, "screenshot: cannot save %s: %s\n", path.c_str(), SDL_GetError());
    }
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace updraft
