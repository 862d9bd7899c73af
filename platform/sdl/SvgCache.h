#pragma once

#include "platform/sdl/RasterPieces.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_FRect;

namespace updraft {

// Sprites rasterised at the size they are drawn at, kept as textures while they are in use. Sizes are
// rounded up (to a few pixels above small sizes) so that a sprite whose scale animates reuses a handful of
// textures instead of rasterising every frame.
class SvgCache {
public:
    // Textures a larger size would need are not made; the sprite is drawn stretched from this size.
    static constexpr int kMaxSide = 4096;

    // `targetFormat` is the pixel format the renderer draws into, when it is known and the renderer
    // draws in software: opaque exact rasters are kept in it, so that copying one is a plain row copy.
    SvgCache(SDL_Renderer* renderer, std::string spriteDir, uint32_t targetFormat = 0);
    SvgCache(const SvgCache&) = delete;
    SvgCache& operator=(const SvgCache&) = delete;
    ~SvgCache();

    // The sprite for drawing at w x h target pixels; null when it cannot be read (reported once).
    SDL_Texture* texture(const std::string& name, float w, float h);

    // A raster made for exactly w x h pixels with the colour (0xRRGGBBAA) and the flips (SDL_RendererFlip
    // bits) worked into its pixels, to be drawn unscaled and unmodulated: copied without blending when
    // it came out wholly opaque. For sprites drawn alike frame after frame; null as for texture().
    // `pieces`, when given, is pointed at the parts of it to draw (see RasterPieces).
    SDL_Texture* exact(const std::string& name, int w, int h, uint32_t rgba, int flip,
                       const std::vector<RasterPieces::Piece>** pieces = nullptr);
    // The raster texture() gives for w x h, already stretched to the whole pixels SDL's software renderer
    // cuts w x h down to, in the pixel format that renderer stretches it in: ARGB8888 for turned or
    // flipped copies, the raster's own for plain ones. Drawn unscaled in its place (with the same colour
    // and blending) it gives the same pixels without stretching the raster at every draw. Null until it
    // was asked for on two frames running, so a sprite whose size animates does not make one per frame,
    // and null when the raster needs no stretching.
    SDL_Texture* stretched(const std::string& name, float w, float h, bool forTurning);
    // The raster stretched() gives for turning, turned and flipped as SDL's software renderer turns it
    // when drawing it at `at` (SDL's angle, about the centre of `at`), amid a clear square with room for
    // any turn. Drawn unscaled (with the same colour and blending) with its top left (dx, dy) away from
    // `at`'s whole-pixel corner, it gives the same pixels without turning it at every draw. Null until
    // it is asked for again among the last turns asked for, so that a sprite whose angle keeps changing
    // does not make one per frame.
    SDL_Texture* turned(const std::string& name, const SDL_FRect& at, double angle, int flip, int& dx,
                        int& dy, const std::vector<RasterPieces::Piece>*& pieces);
    // The width and height the SVG file states; false when it cannot be read.
    bool naturalSize(const std::string& name, float& w, float& h);

    // Asks ahead for what texture() and exact() will be asked with this frame: makeWanted() then
    // rasterises every raster not yet made side by side on several threads (a screen's first frame
    // needs dozens), and the calls that follow find them made. A raster that fails is left for the
    // call itself to make and report. wantExact() is false where exact() would give no raster.
    void want(const std::string& name, float w, float h);
    bool wantExact(const std::string& name, int w, int h, uint32_t rgba, int flip);
    void makeWanted();

    // Drops every texture (the window changed size, or the device lost them).
    void clear();
    // Drops textures unused for a while; call once per drawn frame.
    void endFrame();

    // The SVG file at path drawn at w x h pixels (its aspect kept: the surface may be narrower in one
    // direction); null on error. The caller frees it.
    static SDL_Surface* rasterize(const std::string& path, int w, int h);
    // The width and height attributes of the <svg> element (or its viewBox when they are missing).
    static bool parseSize(const std::string& svgText, float& w, float& h);
    static int rasterSide(float pixels);

private:
    struct Entry {
        // Null for a stretched raster not made (yet, or at all: see `needless`).
        SDL_Texture* texture;
        uint64_t lastUsed;
        bool needless = false;
        // An exact or turned raster's pieces.
        std::vector<RasterPieces::Piece> pieces{};
        // A raster stretched for turning keeps its pixels, to turn them anew at another angle.
        SDL_Surface* pixels = nullptr;
        int dx = 0;
        int dy = 0;
    };
    struct Size {
        float w;
        float h;
        bool ok;
    };
    enum class Kind { Raster, Exact, Stretched, StretchedToTurn, Turned };
    // Sprites by a small number, so that finding a texture builds no string.
    struct Key {
        int sprite;
        int w;
        int h;
        uint32_t rgba;
        int flip;
        Kind kind;
        // The raster a stretched one is made from.
        int fromW = 0;
        int fromH = 0;
        // A turned raster's angle and centre, bit for bit.
        uint64_t angle = 0;
        uint64_t centre = 0;
        auto operator<=>(const Key&) const = default;
    };
    struct Sprite {
        std::string name;
        Size size;
        // The file's text, read once: rasters of new sizes are made from it without opening the file.
        std::string svg;
    };
    using Textures = std::map<Key, Entry>;
    struct Wanted {
        Key key;
        SDL_Surface* surface;
        bool opaque;
    };

    // The sprite's number, with its size read on first use; -1 when it cannot be read.
    int spriteOf(const std::string& name);
    Entry* findEntry(const Key& key);
    Entry* findOrMake(const std::string& name, const Key& key);
    Key textureKey(int sprite, float w, float h) const;
    bool stretchedKey(const std::string& name, float w, float h, Kind kind, Key& key);
    void addWanted(const Key& key);
    // The raster for the key with its pixels ready for a texture; touches nothing but the sprite's text.
    void make(Wanted& wanted) const;
    SDL_Surface* rasterizeCovering(int sprite, int w, int h) const;
    SDL_Surface* rasterizeSprite(int sprite, int w, int h) const;
    SDL_Texture* makeStretched(const Key& key, Entry& entry);
    void makeTurned(const Key& key, const SDL_Surface& stretched, const SDL_FRect& at, double angle,
                    Entry& entry);
    void keepCropped(const Key& key, SDL_Surface* canvas, int dx, int dy, Entry& entry);
    static void release(Entry& entry);
    bool askedBefore(const Key& key);
    // Makes a texture of the surface (freeing it) and keeps it under the key; an exact raster with its
    // pieces, and in the target's format when it is wholly opaque.
    Entry* keep(const Key& key, SDL_Surface* surface, bool opaque);
    Entry& keep(const Key& key, const Entry& entry);
    void stockSpareEntries();
    SDL_Texture* makeTexture(const Key& key, SDL_Surface* surface, bool opaque);
    std::string pathOf(const std::string& name) const;
    void reportOnce(const std::string& name, const std::string& why);

    SDL_Renderer* renderer_;
    std::string spriteDir_;
    uint32_t targetFormat_;
    Textures textures_;
    // Entries of dropped textures, kept for new ones, so that a texture made in play allocates no node.
    std::vector<Textures::node_type> spareEntries_;
    std::map<std::string, int, std::less<>> ids_;
    std::vector<Sprite> sprites_;
    std::set<std::string> reported_;
    std::vector<Wanted> wanted_;
    std::array<Key, 128> lastTurns_{};
    size_t nextTurn_ = 0;
    // The pieces of the raster being made, found here so that finding them allocates nothing.
    std::vector<RasterPieces::Piece> pieces_;
    uint64_t frame_ = 0;
};

} // namespace updraft
