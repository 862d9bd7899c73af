#pragma once

#include <cstdint>

struct SDL_Surface;

namespace updraft {

// Work done once on a raster's pixels so that drawing it needs no colour modulation and no flipping.
class SurfacePixels {
public:
    // Multiplies every pixel of an ARGB8888 surface by the colour (0xRRGGBBAA) as SDL's colour and alpha
    // modulation would, and mirrors it by the flips (SDL_RendererFlip bits). True when every pixel
    // came out wholly opaque.
    static bool tintAndFlip(SDL_Surface* argb, uint32_t rgba, int flip);
};

} // namespace updraft
