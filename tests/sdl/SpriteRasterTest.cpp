/*
 * Turns SVG sprites into pixels and checks what comes out, and also checks the size rules that
 * rasterising relies on. The first two tests call SvgCache::rasterize directly on files under
 * kSprites and sample the surface through pixelAt, which takes positions as fractions so that a
 * probe does not depend on the raster's size. The third runs two caches on one renderer, one told
 * its asks ahead and one asked call by call. The last two need no files or renderer, since they
 * feed text and numbers to parseSize and rasterSide.
 */
#include "platform/sdl/SvgCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace updraft {
namespace {

namespace fs = std::filesystem;

const fs::path kSprites = fs::path(UPDRAFT_ASSET_DIR) / "sprites";

SDL_Color pixelAt(SDL_Surface* s, float fx, float fy) {
    const int x = std::min(s->w - 1, static_cast<int>(fx * static_cast<float>(s->w)));
    const int y = std::min(s->h - 1, static_cast<int>(fy * static_cast<float>(s->h)));
    Uint32 value = 0;
    SDL_LockSurface(s);
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    std::memcpy(&value, row + x * s->format->BytesPerPixel, sizeof value);
    SDL_UnlockSurface(s);
    SDL_Color c{};
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// The texture's pixels, copied unblended onto a surface of its size.
std::vector<Uint32> pixelsOf(SDL_Texture* t) {
    int w = 0;
    int h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_DestroyRenderer(r);
    std::vector<Uint32> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    // Rows are copied one at a time because the surface's pitch may be larger than the w * 4 bytes
    // of pixels in a row, while px is packed tightly.
    for (int y = 0; y < h; ++y) {
        std::memcpy(&px[static_cast<size_t>(y) * static_cast<size_t>(w)],
                    static_cast<const Uint8*>(s->pixels) + y * s->pitch, static_cast<size_t>(w) * 4);
    }
    SDL_FreeSurface(s);
    return px;
}

// A file that cannot be opened gives an empty string here, not an error, so the caller has to
// notice.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SpriteRaster, EverySpriteRasterisesToSomethingVisible) {
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kSprites)) {
        if (entry.path().extension() != ".svg") {
            continue;
        }
        // Counted so that an empty folder fails at the end, where a loop that never ran would
        // otherwise pass.
        ++count;
        const std::string name = fs::relative(entry.path(), kSprites).string();
        const std::string text = readFile(entry.path());
        float w = 0.0f;
        float h = 0.0f;
        // Asserted, not expected, because w divides the height below.
        ASSERT_TRUE(SvgCache::parseSize(text, w, h)) << name << ": no width and height";
        // A plain substring search over the whole file, so a banned word inside an XML comment or
        // an id counts as a use as well.
        for (const char* banned : {"<text", "<use", "clipPath", "<mask", "filter", "rgba("}) {
            EXPECT_EQ(text.find(banned), std::string::npos) << name << " uses " << banned;
        }
        const int side = 48;
        SDL_Surface* s = SvgCache::rasterize(entry.path().string(), side, static_cast<int>(side * h / w));
        ASSERT_NE(s, nullptr) << name << ": " << SDL_GetError();
        EXPECT_GT(s->w, 0);
        int opaque = 0;
        // The steps run from 0.05 to 0.95 both ways, which makes 100 samples. At least four must
        // be more than half opaque, so a very thin drawing can fall between the samples and fail.
        for (float fy = 0.05f; fy < 1.0f; fy += 0.1f) {
            for (float fx = 0.05f; fx < 1.0f; fx += 0.1f) {
                opaque += pixelAt(s, fx, fy).a > 128 ? 1 : 0;
            }
        }
        EXPECT_GT(opaque, 3) << name << " draws (almost) nothing";
        SDL_FreeSurface(s);
    }
    EXPECT_GT(count, 0) << "no sprites found under " << kSprites;
}

TEST(SpriteRaster, DemoSpritesShowTheirColoursWhereExpected) {
    struct Probe {
        const char* sprite;
        float fx, fy;
        SDL_Color want;
    } probes[] = {
        {"demo/sun", 0.5f, 0.5f, {0xff, 0xf4, 0xb8, 255}},  // the core's bright centre
        {"demo/sun", 0.5f, 0.08f, {0xff, 0xb6, 0x27, 217}}, // a ray, 85% opaque
        {"demo/sun", 0.02f, 0.02f, {0, 0, 0, 0}},           // the corner is empty
        {"demo/cloud", 0.5f, 0.5f, {0xff, 0xff, 0xff, 255}},
        {"demo/hill", 0.5f, 0.97f, {0x40, 0x9c, 0x46, 255}}, // the grass near its foot
        {"demo/ring", 0.5f, 0.5f, {0, 0, 0, 0}},             // the hole
        {"demo/ring", 0.5f, 20.0f / 240.0f, {0xff, 0xff, 0xff, 255}},
        {"demo/button", 0.5f, 0.6f, {0xf8, 0x65, 0x37, 255}},
    };
    // One raster per sprite, so the three demo/sun probes share a surface. The reference taken
    // from the map starts as null for a new name, and assigning through it stores the surface for
    // later probes and for the freeing loop.
    std::map<std::string, SDL_Surface*> rasters;
    for (const Probe& p : probes) {
        SDL_Surface*& s = rasters[p.sprite];
        if (s == nullptr) {
            s = SvgCache::rasterize((kSprites / (std::string(p.sprite) + ".svg")).string(), 240, 240);
        }
        ASSERT_NE(s, nullptr) << p.sprite;
        const SDL_Color got = pixelAt(s, p.fx, p.fy);
        // The slack of 24 per channel leaves room for antialiasing and gradients. The ray's 85%
        // opacity is 0.85 * 255, about 217, so alpha from 193 to 241 passes.
        const auto near = [](int a, int b) { return std::abs(a - b) <= 24; };
        EXPECT_TRUE(near(got.a, p.want.a))
            << p.sprite << " alpha " << int(got.a) << " at " << p.fx << "," << p.fy;
        // A fully transparent pixel has no visible colour, so only its alpha is compared.
        if (p.want.a > 0) {
            EXPECT_TRUE(near(got.r, p.want.r) && near(got.g, p.want.g) && near(got.b, p.want.b))
                << p.sprite << " at " << p.fx << "," << p.fy << ": " << int(got.r) << "," << int(got.g) << ","
                << int(got.b);
        }
    }
    for (auto& [name, s] : rasters) {
        SDL_FreeSurface(s);
    }
}

// Rasters asked for ahead are made on several threads; they must come out as those made one at a time,
// with every call answered, a repeated ask made once and an unreadable sprite still refused.
TEST(SpriteRaster, RastersAskedForAheadAreTheOnesMadeOneAtATime) {
    // With exact false, the ask goes through want and texture, and its rgba and flip are not used.
    // Rows 2 and 3 are deliberately equal and row 8 names no existing sprite; the checks after the
    // loop use these indexes, so new rows belong at the end.
    struct Ask {
        const char* sprite;
        bool exact;
        int w, h;
        uint32_t rgba;
        int flip;
    } asks[] = {
        {"sky/day", false, 300, 600, 0, 0},
        {"sky/day", true, 301, 599, 0xffffffffu, 0},
        {"scenery/cloud-a", true, 120, 60, 0xffffffc0u, SDL_FLIP_HORIZONTAL},
        {"scenery/cloud-a", true, 120, 60, 0xffffffc0u, SDL_FLIP_HORIZONTAL},
        {"balloon/balloon", true, 82, 126, 0xff8080ffu, SDL_FLIP_VERTICAL},
        {"ui/button", false, 216, 72, 0, 0},
        {"ui/diamond", false, 22, 19, 0, 0},
        {"ui/panel", true, 194, 234, 0xffffffffu, SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL},
        {"test/missing", false, 40, 40, 0, 0},
    };
    // Nothing is looked at on this small surface; a software renderer just needs one to be
    // created, and the caches need a renderer.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        // Both caches live in this inner scope so that they are gone before the renderer they were
        // given is destroyed.
        SvgCache ahead(renderer, kSprites.string());
        SvgCache alone(renderer, kSprites.string());
        const auto call = [](SvgCache& cache, const Ask& a) {
            return a.exact ? cache.exact(a.sprite, a.w, a.h, a.rgba, a.flip)
                           : cache.texture(a.sprite, static_cast<float>(a.w), static_cast<float>(a.h));
        };
        for (const Ask& a : asks) {
            if (a.exact) {
                EXPECT_EQ(ahead.wantExact(a.sprite, a.w, a.h, a.rgba, a.flip),
                          a.sprite != std::string("test/missing"));
            } else {
                ahead.want(a.sprite, static_cast<float>(a.w), static_cast<float>(a.h));
            }
        }
        // Comes after every ask and before the first call, so that the calls below find the whole
        // batch already handled.
        ahead.makeWanted();
        for (const Ask& a : asks) {
            SDL_Texture* made = call(ahead, a);
            SDL_Texture* one = call(alone, a);
            // Either both caches give a texture or neither does, which also covers the missing
            // sprite.
            ASSERT_EQ(made == nullptr, one == nullptr) << a.sprite;
            if (made != nullptr) {
                EXPECT_EQ(pixelsOf(made), pixelsOf(one)) << a.sprite << " at " << a.w << " x " << a.h;
            }
        }
        // Compares the texture pointers, not their contents: equal asks must share one texture.
        EXPECT_EQ(call(ahead, asks[2]), call(ahead, asks[3])) << "one raster for an ask made twice";
        EXPECT_EQ(call(ahead, asks[8]), nullptr);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

TEST(SpriteRaster, ReadsTheSvgSizeFromItsAttributesOrViewBox) {
    // The first row holds both sources and expects 120 by 80, so the attributes win over the
    // viewBox's 12 by 8. The stroke-width rows guard against taking the tail of another
    // attribute's name for width. The sizes of refused rows are never compared.
    struct Case {
        const char* text;
        bool ok;
        float w, h;
    } cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80" viewBox="0 0 12 8">)", true, 120,
         80},
        {R"(<svg width='64px' height='32px'>)", true, 64, 32},
        {R"(<svg viewBox="0 0 300 150"><rect stroke-width="4"/></svg>)", true, 300, 150},
        {R"(<svg stroke-width="3" viewBox="0 0 10 20">)", true, 10, 20},
        {R"(<svg width="0" height="10">)", false, 0, 0},
        {R"(<svg width="12 height="8">)", false, 0, 0},
        {R"(<svg width="12" height="8px and more">)", false, 0, 0},
        {R"(<html>)", false, 0, 0},
    };
    for (const Case& c : cases) {
        float w = 0.0f;
        float h = 0.0f;
        EXPECT_EQ(SvgCache::parseSize(c.text, w, h), c.ok) << c.text;
        if (c.ok) {
            EXPECT_FLOAT_EQ(w, c.w) << c.text;
            EXPECT_FLOAT_EQ(h, c.h) << c.text;
        }
    }
}

// Converting a NaN or a float beyond int's range to int is undefined in C++, so the limits have to
// be applied while the value is still a float. Sides are also rounded up, and not just to the next
// whole number: 31.2 gives 32, but 33 gives 36.
TEST(SpriteRaster, RasterSideIsClampedBeforeItBecomesAnInt) {
    const float huge = std::numeric_limits<float>::max();
    const struct {
        float pixels;
        int side;
    } cases[] = {{std::nanf(""), 1},
                 {-5.0f, 1},
                 {0.5f, 1},
                 {31.2f, 32},
                 {33.0f, 36},
                 {1e30f, SvgCache::kMaxSide},
                 {huge, SvgCache::kMaxSide},
                 {std::numeric_limits<float>::infinity(), SvgCache::kMaxSide}};
    for (const auto& c : cases) {
        EXPECT_EQ(SvgCache::rasterSide(c.pixels), c.side) << c.pixels;
    }
}

} // namespace
} // namespace updraft
