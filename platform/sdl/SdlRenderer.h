#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vec3.h"
#include "platform/media/Sprite.h"
#include "platform/media/UIRect.h"
#include "platform/sdl/FontCache.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SvgCache.h"

#include <SDL_rect.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace updraft {

class Image;
class Overlay;
class ParticleEffect;
class Text;
class World;
class WorldObject;

// Draws one frame of a world into an SDL renderer, letterboxed to the reference screen's aspect: the main
// camera's background, world sprites and particle effects by sorting order (hierarchy order among
// equals), the widgets in hierarchy pre-order (later ones on top), then the outside services' screens.
class SdlRenderer {
public:
    // `surfaceFormat` is the pixel format of the surface a software renderer made for a surface draws
    // into (SDL does not tell it); a window's is asked of the window.
    explicit SdlRenderer(SDL_Renderer* renderer, std::string assetDir = UPDRAFT_ASSET_DIR,
                         uint32_t surfaceFormat = 0);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;
    ~SdlRenderer();

    // Draws without presenting.
    void draw(World& world);
    // Rebuilds every texture on next use (after a resize or a lost render device).
    void resetCaches();

private:
    // Where and how a sprite is drawn this frame.
    struct Placed {
        SDL_FRect dst;
        float angle;
        int flip;
        Sprite::Drawn now;
    };
    struct WorldItem {
        int order;
        size_t index;
        const Sprite* sprite;
        const ParticleEffect* effect;
        // A sprite's place, worked out once a frame before the rasters it lacks are made.
        bool shown = false;
        Placed placed{};
    };

    void beginFrame();
    void fillBackdrop();
    void collect(const WorldObject& object);
    void drawWorld();
    // Where and how a sprite is drawn this frame; false when it is not drawn at all.
    bool place(const Sprite& sprite, Placed& out);
    // The shade and the box an image is drawn with; false when it is not drawn at all.
    bool place(const Image& image, const UIRect& rect, Color& color, SDL_FRect& dst);
    void wantRasters();
    void drawSprite(const Sprite& sprite, const Placed& p);
    // True when a sprite drawn as `now` may use the raster of exactly its size it was last drawn with.
    static bool alike(const Sprite::Drawn& now, const Sprite::Drawn& last);
    // Notes how the sprite is drawn now; true when it was drawn alike the last time.
    static bool drawnAlike(const Sprite& sprite, const Sprite::Drawn& now);
    bool drawExact(const Sprite& sprite, const SDL_FRect& at);
    bool coversView(SDL_Texture* t, const SDL_Rect& dst) const;
    void drawPieces(SDL_Texture* t, const std::vector<RasterPieces::Piece>& pieces, int x, int y);
    // Turned or flipped (or drawn at a size that is still changing), through SDL's rotating copy.
    void drawTurned(const Sprite& sprite, const SDL_FRect& dst, float angle, int flip);
    // From a raster turned once at this angle; false when there is none (yet).
    bool drawTurnedRaster(const Sprite& sprite, const SDL_FRect& dst, float angle, int flip);
    void drawParticles(const ParticleEffect& effect);
    void drawWidgetParticles(const ParticleEffect& effect, const UIRect& rect);
    // `toTarget` turns a particle's position into a point of the render target; `ppu` its size into pixels.
    template <class ToTarget>
    void drawParticlesAt(const ParticleEffect& effect, float ppu, const ToTarget& toTarget);
    void drawUI();
    void drawImage(const Image& image, const UIRect& rect);
    void drawStretched(const std::string& name, SDL_Texture* t, const SDL_FRect& dst, Color color);
    void drawText(const Text& text, const UIRect& rect);
    void drawOverlays();
    // The font file of a font name, worked out once.
    const std::string& fontPathOf(const std::string& font);
    void drawFan(SDL_Texture* texture, const SDL_FRect& dst, Color color);
    void drawLabel(const std::string& fontPath, float size, const std::string& text, Color color,
                   const SDL_FRect& box, Vec3 scale, FontCache::Align align);
    SDL_FRect toTarget(const Rect& r) const;
    float pixelsPerUnit() const;
    // The view in whole pixels of the target: what is drawn is clipped to it.
    SDL_Rect viewRect() const;
    SDL_Texture* dot();
    static Color widgetShade(const WorldObject& object, Color color);
    static void setColor(SDL_Texture* t, Color c);

    SDL_Renderer* renderer_;
    SvgCache svgs_;
    FontCache fonts_;
    SDL_Texture* dot_ = nullptr;
    // The camera's background, to fill the view with before anything is drawn over it.
    Color backdrop_{};
    bool backdropPending_ = false;
    Letterbox box_;
    // Pre-stretched, pre-turned and pieced rasters give the same pixels as SDL's software renderer does
    // stretching, turning and blending them whole; a GPU does all three its own way.
    bool software_;
    int outputW_ = 0;
    int outputH_ = 0;
    Vec3 viewCentre_{};
    float viewHalfHeight_ = 5.0f;
    std::vector<WorldItem> worldItems_;
    std::vector<const WorldObject*> widgets_;
    std::vector<Vec3> fan_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<const Overlay*> overlays_;
    std::map<std::string, std::string, std::less<>> fontPaths_;
};

} // namespace updraft
