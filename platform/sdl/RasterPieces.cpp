/*
 * Sorts a surface's tiles by their alpha and merges equal neighbours into few rectangles. find()
 * walks the tile rows from the top, kindOf() judges each tile, and add() joins a finished run to a
 * piece above it.
 */
#include "platform/sdl/RasterPieces.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace updraft {

namespace {

enum class Kind { Clear, Opaque, Mixed };

Kind kindOf(const SDL_Surface* s, int x0, int y0, int w, int h) {
    bool clear = true;
    bool opaque = true;
    for (int y = y0; y < y0 + h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = x0; x < x0 + w; ++x) {
            // Alpha is the top byte of an ARGB8888 pixel.
            const uint32_t alpha = row[x] >> 24;
            clear = clear && alpha == 0u;
            opaque = opaque && alpha == 0xffu;
        }
    }
    if (clear) {
        return Kind::Clear;
    }
    return opaque ? Kind::Opaque : Kind::Mixed;
}

// Grows the piece just above when it spans the same columns, else starts one.
void add(std::vector<RasterPieces::Piece>& out, const RasterPieces::Piece& run) {
    for (RasterPieces::Piece& p : out) {
        // With tiles of 32, a run at y 32 joins a piece with y 0 and h 32, since 0 + 32 == 32, and
        // the piece becomes 64 high.
        if (p.opaque == run.opaque && p.x == run.x && p.w == run.w && p.y + p.h == run.y) {
            p.h += run.h;
            return;
        }
    }
    out.push_back(run);
}

} // namespace

void RasterPieces::find(SDL_Surface* argb, std::vector<Piece>& out) {
    out.clear();
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; y += kTile) {
        const int h = std::min(kTile, argb->h - y);
        int x = 0;
        while (x < argb->w) {
            const Kind kind = kindOf(argb, x, y, std::min(kTile, argb->w - x), h);
            const int start = x;
            do {
                x += kTile;
            } while (x < argb->w && kindOf(argb, x, y, std::min(kTile, argb->w - x), h) == kind);
            if (kind != Kind::Clear) {
                // x counts whole tiles and can pass the edge: on a surface 70 wide it ends at 96,
                // and the limit gives a width of 70.
                add(out, {start, y, std::min(x, argb->w) - start, h, kind == Kind::Opaque});
            }
        }
    }
    SDL_UnlockSurface(argb);
    std::partition(out.begin(), out.end(), [](const Piece& p) { return !p.opaque; });
}

} // namespace updraft
