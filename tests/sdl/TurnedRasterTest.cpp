/*
 * Draws one sprite twice for each angle, flip and tint, and demands identical pixels. The first
 * drawing lets SDL turn the stretched texture; the second copies the pieces of the texture that
 * SvgCache has already turned. Both start from the same backdrop on the same target, and each is
 * flushed and read back before the next begins. The cache hands out a texture only on a repeated
 * ask, so the test asks twice and expects null the first time.
 */
#include "platform/sdl/RasterPieces.h"
#include "platform/sdl/SvgCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace updraft {
namespace {

// The raster SvgCache turns once must give, drawn by its pieces, the pixels SDL's software renderer
// draws turning the stretched raster itself: over a backdrop, in the bench's target format.
class TurnedRaster : public ::testing::Test {
protected:
    struct Case {
        double angle;
        int flip;
        SDL_Color tint;
    };

    void SetUp() override {
        target = SDL_CreateRGBSurfaceWithFormat(0, 220, 200, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr);
        cache = std::make_unique<SvgCache>(renderer,
                                           (std::filesystem::path(UPDRAFT_ASSET_DIR) / "sprites").string());
    }
    void TearDown() override {
        // The cache goes first because its textures belong to the renderer, which in turn draws on
        // the target.
        cache.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }

    // Green follows the row number, so a drawing shifted by one row blends with different values
    // and shows up in the comparison. The target's 200 rows fit in a Uint8 without wrapping.
    void backdrop() {
        for (int y = 0; y < target->h; ++y) {
            const SDL_Rect line{0, y, target->w, 1};
            SDL_FillRect(target, &line, SDL_MapRGBA(target->format, 40, static_cast<Uint8>(y), 160, 255));
        }
    }
    // The pitch is in bytes, so h * pitch / 4 counts the pixels of the whole surface. SDL may
    // batch draw calls, so the renderer must be flushed before this reads the target.
    std::vector<uint32_t> pixels() const {
        const auto* p = static_cast<const uint32_t*>(target->pixels);
        return {p, p + target->h * target->pitch / 4};
    }
    // The modulation stays on a texture until it is set again. The stretched texture serves every
    // case, so each case must set its own tint before drawing.
    static void tint(SDL_Texture* t, SDL_Color c) {
        SDL_SetTextureColorMod(t, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t, c.a);
    }

    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SvgCache> cache;
};

TEST_F(TurnedRaster, DrawsThePixelsOfSdlsOwnTurn) {
    const std::string name = "collect/gem";
    const SDL_FRect at{47.3f, 41.6f, 121.68f, 107.64f};
    // The size drops its fraction, 121.68 by 107.64 becoming 121 by 107, while the position keeps
    // it and the centre of the turn is still half of the fractional size, 60.84 by 53.82.
    const SDL_FRect whole{at.x, at.y, 121.0f, 107.0f};
    const SDL_FPoint centre{at.w * 0.5f, at.h * 0.5f};
    const Case cases[] = {{-5.25, 0, {255, 255, 255, 255}},
                          {37.0, SDL_FLIP_HORIZONTAL, {255, 255, 255, 255}},
                          {0.0, SDL_FLIP_VERTICAL, {255, 200, 120, 255}},
                          {-90.0, 0, {255, 255, 255, 140}}};
    // Stretched on its second frame of use, each turn made on its second ask.
    ASSERT_EQ(cache->stretched(name, at.w, at.h, true), nullptr);
    cache->endFrame();
    SDL_Texture* stretched = cache->stretched(name, at.w, at.h, true);
    ASSERT_NE(stretched, nullptr);
    for (const Case& c : cases) {
        int dx = 0;
        int dy = 0;
        const std::vector<RasterPieces::Piece>* pieces = nullptr;
        // dx, dy and pieces are outputs, and they are read only after the second ask has returned
        // a texture.
        ASSERT_EQ(cache->turned(name, at, c.angle, c.flip, dx, dy, pieces), nullptr);
        SDL_Texture* turned = cache->turned(name, at, c.angle, c.flip, dx, dy, pieces);
        ASSERT_NE(turned, nullptr) << c.angle;

        backdrop();
        tint(stretched, c.tint);
        SDL_RenderCopyExF(renderer, stretched, nullptr, &whole, c.angle, &centre,
                          static_cast<SDL_RendererFlip>(c.flip));
        SDL_RenderFlush(renderer);
        const std::vector<uint32_t> sdl = pixels();

        backdrop();
        tint(turned, c.tint);
        // The AND of the four bytes is 0xff only when each of them is 255. The tint 255, 200, 120,
        // 255 gives 72, so that case blends even its opaque pieces.
        const bool plain = (c.tint.r & c.tint.g & c.tint.b & c.tint.a) == 0xff;
        for (const RasterPieces::Piece& p : *pieces) {
            SDL_SetTextureBlendMode(turned, p.opaque && plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            const SDL_Rect src{p.x, p.y, p.w, p.h};
            // Source and destination have the same size and whole coordinates, so the pieces are
            // copied without scaling. The position is cut to 47, 41 before the turned raster's
            // offset and the piece's own are added.
            const SDL_Rect dst{static_cast<int>(at.x) + dx + p.x, static_cast<int>(at.y) + dy + p.y, p.w,
                               p.h};
            SDL_RenderCopy(renderer, turned, &src, &dst);
        }
        SDL_SetTextureBlendMode(turned, SDL_BLENDMODE_BLEND);
        SDL_RenderFlush(renderer);
        EXPECT_EQ(pixels(), sdl) << "turned by " << c.angle << ", flipped " << c.flip;
    }
}

} // namespace
} // namespace updraft
