/*
 * Tints a raster's 32-bit pixels in place, then mirrors them as the flip bits ask, all under one
 * surface lock.
 */
#include "platform/sdl/SurfacePixels.h"

#include <SDL.h>

#include <algorithm>

namespace updraft {

namespace {

// Rounds down and leaves the result in its own bits: 128 by 128 gives 16384 / 255 = 64, and a `by`
// of 255 changes nothing.
uint32_t channel(uint32_t pixel, int shift, uint32_t by) {
    return (((pixel >> shift) & 0xffu) * by / 255u) << shift;
}

void mirrorRows(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        // The pitch counts bytes and may exceed four per pixel, so the row is found before the
        // cast.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        std::reverse(row, row + s->w);
    }
}

void mirrorColumns(SDL_Surface* s) {
    auto* pixels = static_cast<uint8_t*>(s->pixels);
    // With an odd height the middle row stays: of 5 rows, 0 and 4 swap, then 1 and 3.
    for (int top = 0, bottom = s->h - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels + top * s->pitch, pixels + top * s->pitch + s->w * 4,
                         pixels + bottom * s->pitch);
    }
}

} // namespace

bool SurfacePixels::tintAndFlip(SDL_Surface* s, uint32_t rgba, int flip) {
    const uint32_t r = rgba >> 24;
    const uint32_t g = (rgba >> 16) & 0xffu;
    const uint32_t b = (rgba >> 8) & 0xffu;
    const uint32_t a = rgba & 0xffu;
    bool opaque = true;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const uint32_t p = row[x];
            row[x] = channel(p, 24, a) | channel(p, 16, r) | channel(p, 8, g) | channel(p, 0, b);
            // Tested after the tint, so a colour alpha below 255 makes any pixel count as not
            // opaque.
            opaque = opaque && (row[x] >> 24) == 0xffu;
        }
    }
    if ((flip & SDL_FLIP_HORIZONTAL) != 0) {
        mirrorRows(s);
    }
    if ((flip & SDL_FLIP_VERTICAL) != 0) {
        mirrorColumns(s);
    }
    SDL_UnlockSurface(s);
    return opaque;
}

} // namespace updraft
