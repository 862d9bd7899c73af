#pragma once

#include <vector>

struct SDL_Surface;

namespace updraft {

// The parts of a raster worth drawing, found once when it is made: its wholly transparent tiles are
// left out (blending them changes no pixel), and its wholly opaque ones can be copied without blending
// (blending an opaque pixel gives that pixel). Blending each pixel alone, SDL draws the pieces of a
// raster to the same pixels as the whole of it.
class RasterPieces {
public:
    static constexpr int kTile = 32;

    // A rectangle of the raster's pixels.
    struct Piece {
        int x;
        int y;
        int w;
        int h;
        bool opaque;
        bool operator==(const Piece&) const = default;
    };

    // Fills `out` with the pieces of an ARGB8888 surface, those to blend first (they never overlap, so
    // their order changes no pixel): runs of tiles of a kind along a row, joined with the runs just alike
    // below them.
    static void find(SDL_Surface* argb, std::vector<Piece>& out);
};

} // namespace updraft
