#pragma once

#include <string>

struct SDL_Surface;

namespace updraft {

class World;

// The world's current frame drawn by SDL's software renderer into a new width x height surface (the
// caller frees it), or null with the reason on stderr. Needs no window and no video driver.
SDL_Surface* renderFrame(World& world, int width, int height,
                         const std::string& assetDir = UPDRAFT_ASSET_DIR);

// The current frame saved as a PNG file; false (with the reason on stderr) when it cannot be.
bool saveScreenshot(World& world, const std::string& path, int width = 540, int height = 1170);

} // namespace updraft
