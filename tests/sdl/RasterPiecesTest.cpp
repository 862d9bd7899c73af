#include "platform/sdl/RasterPieces.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace updraft {
namespace {

constexpr int kT = RasterPieces::kTile;

// A 3 x 3 tiles raster, the last column and row cut short: clear but for an opaque block in the top
// row's first two tiles, a soft tile in the middle and one pixel barely visible in the bottom corner.
SDL_Surface* fixture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2 * kT + 5, 2 * kT + 7, 32, SDL_PIXELFORMAT_ARGB8888);
    auto set = [s](int x, int y, uint32_t argb) {
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4, &argb, 4);
    };
    for (int y = 0; y < kT; ++y) {
        for (int x = 0; x < 2 * kT; ++x) {
            set(x, y, 0xff000000u | static_cast<uint32_t>(x * 3 + y));
        }
    }
    for (int y = kT; y < 2 * kT; ++y) {
        for (int x = kT; x < 2 * kT; ++x) {
            set(x, y, 0x80c04020u);
        }
    }
    set(2 * kT + 4, 2 * kT + 6, 0x01ffffffu);
    return s;
}

std::vector<uint32_t> pixels(SDL_Surface* s) {
    std::vector<uint32_t> out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    return out;
}

TEST(RasterPieces, LeavesOutClearTilesAndJoinsOpaqueOnesBlendedFirst) {
    SDL_Surface* s = fixture();
    std::vector<RasterPieces::Piece> pieces;
    RasterPieces::find(s, pieces);
    EXPECT_TRUE(std::is_partitioned(pieces.begin(), pieces.end(), [](const auto& p) { return !p.opaque; }));
    const auto byPlace = [](const RasterPieces::Piece& a, const RasterPieces::Piece& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    };
    std::sort(pieces.begin(), pieces.end(), byPlace);
    const std::vector<RasterPieces::Piece> expected{
        {0, 0, 2 * kT, kT, true}, {kT, kT, kT, kT, false}, {2 * kT, 2 * kT, 5, 7, false}};
    EXPECT_EQ(pieces, expected);
    SDL_FreeSurface(s);
}

TEST(RasterPieces, TilesOfAKindStackedAlikeBecomeOnePiece) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3 * kT, 3 * kT + 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xff336699u);
    std::vector<RasterPieces::Piece> pieces;
    RasterPieces::find(s, pieces);
    EXPECT_EQ(pieces, (std::vector<RasterPieces::Piece>{{0, 0, s->w, s->h, true}}));
    SDL_FreeSurface(s);
}

// What the renderer counts on: the pieces, the opaque ones copied, give the pixels of the whole raster
// blended, onto a target of another channel order with a backdrop of its own.
TEST(RasterPieces, DrawnPiecesGiveThePixelsOfTheWholeBlended) {
    SDL_Surface* raster = fixture();
    std::vector<RasterPieces::Piece> pieces;
    RasterPieces::find(raster, pieces);
    std::vector<uint32_t> drawn[2];
    for (int way = 0; way < 2; ++way) {
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < target->h; ++y) {
            const SDL_Rect line{0, y, target->w, 1};
            SDL_FillRect(target, &line, SDL_MapRGBA(target->format, 200, static_cast<Uint8>(y * 2), 90, 255));
        }
        SDL_Rect at{17, 9, raster->w, raster->h};
        if (way == 0) {
            SDL_SetSurfaceBlendMode(raster, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(raster, nullptr, target, &at);
        } else {
            for (const RasterPieces::Piece& p : pieces) {
                SDL_SetSurfaceBlendMode(raster, p.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_Rect dst{at.x + p.x, at.y + p.y, p.w, p.h};
                SDL_Rect src{p.x, p.y, p.w, p.h};
                SDL_BlitSurface(raster, &src, target, &dst);
            }
        }
        drawn[way] = pixels(target);
        SDL_FreeSurface(target);
    }
    EXPECT_EQ(drawn[0], drawn[1]);
    SDL_FreeSurface(raster);
}

} // namespace
} // namespace updraft
