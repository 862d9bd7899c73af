#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace updraft {

// Sprites rasterised at the size they are drawn at, kept as textures while they are in use. Sizes are
// rounded up (to a few pixels above small sizes) so that a sprite whose scale animates reuses a handful of
// textures instead of rasterising every frame.
class SvgCache {
public:
    // Textures a larger size would need are not made; the sprite is drawn stretched from this size.
    static constexpr int kMaxSide = 4096;

    SvgCache(SDL_Renderer* renderer, std::string spriteDir);
    SvgCache(const SvgCache&) = delete;
    SvgCache& operator=(const SvgCache&) = delete;
    ~SvgCache();

    // The sprite for drawing at w x h target pixels; null when it cannot be read (reported once).
    SDL_Texture* texture(const std::string& name, float w, float h);

    // A raster made for exactly w x h pixels with the colour (0xRRGGBBAA) and the flips (SDL_RendererFlip
    // bits) worked into its pixels, to be drawn unscaled and unmodulated: copied without blending when
    // it came out wholly opaque. For sprites drawn alike frame after frame; null as for texture().
    SDL_Texture* exact(const std::string& name, int w, int h, uint32_t rgba, int flip);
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
        SDL_Texture* texture;
        uint64_t lastUsed;
    };
    struct Size {
        float w;
        float h;
        bool ok;
    };
    // Sprites by a small number, so that finding a texture builds no string.
    struct Key {
        int sprite;
        int w;
        int h;
        uint32_t rgba;
        int flip;
        bool exact;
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
    SDL_Texture* find(const Key& key);
    SDL_Texture* findOrMake(const std::string& name, const Key& key);
    Key textureKey(int sprite, float w, float h) const;
    void addWanted(const Key& key);
    // The raster for the key with its pixels ready for a texture; touches nothing but the sprite's text.
    void make(Wanted& wanted) const;
    SDL_Surface* rasterizeCovering(int sprite, int w, int h) const;
    SDL_Surface* rasterizeSprite(int sprite, int w, int h) const;
    SDL_Texture* keep(const Key& key, SDL_Surface* surface, bool opaque);
    std::string pathOf(const std::string& name) const;
    void reportOnce(const std::string& name, const std::string& why);

    SDL_Renderer* renderer_;
    std::string spriteDir_;
    Textures textures_;
    // Entries of dropped textures, kept for new ones, so that a texture made in play allocates no node.
    std::vector<Textures::node_type> spareEntries_;
    std::map<std::string, int, std::less<>> ids_;
    std::vector<Sprite> sprites_;
    std::set<std::string> reported_;
    std::vector<Wanted> wanted_;
    uint64_t frame_ = 0;
};

} // namespace updraft
