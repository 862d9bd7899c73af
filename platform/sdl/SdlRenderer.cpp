#include "platform/sdl/SdlRenderer.h"

#include "platform/media/Button.h"
#include "platform/media/Camera.h"
#include "platform/media/Image.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/ReferenceScreen.h"
#include "platform/media/Sprite.h"
#include "platform/media/Text.h"
#include "platform/sdl/TextFit.h"
#include "platform/services/Overlay.h"
#include "platform/services/Services.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace updraft {

namespace {

constexpr int kDotSide = 64;

uint8_t byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color sdlColor(Color c) {
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Fits a w x h picture inside the box, centred.
SDL_FRect fitted(const SDL_FRect& box, float w, float h) {
    if (w <= 0.0f || h <= 0.0f) {
        return box;
    }
    const float s = std::min(box.w / w, box.h / h);
    return {box.x + (box.w - w * s) * 0.5f, box.y + (box.h - h * s) * 0.5f, w * s, h * s};
}

FontCache::Align alignOf(const std::string& alignment) {
    if (alignment == "left") {
        return FontCache::Align::Left;
    }
    return alignment == "right" ? FontCache::Align::Right : FontCache::Align::Center;
}

bool drawsInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The window's or the drawn surface's format; 0 (none) for a renderer that draws on a GPU, which copies
// any format as fast.
uint32_t softwareTargetFormat(SDL_Renderer* renderer, uint32_t surfaceFormat) {
    if (!drawsInSoftware(renderer)) {
        return 0;
    }
    if (surfaceFormat != SDL_PIXELFORMAT_UNKNOWN) {
        return surfaceFormat;
    }
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    return window != nullptr ? SDL_GetWindowPixelFormat(window) : 0;
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string assetDir, uint32_t surfaceFormat)
    : renderer_(renderer),
      svgs_(renderer, assetDir + "/sprites", softwareTargetFormat(renderer, surfaceFormat)), fonts_(renderer),
      software_(drawsInSoftware(renderer)) {}

SdlRenderer::~SdlRenderer() {
    if (dot_ != nullptr) {
        SDL_DestroyTexture(dot_);
    }
}

void SdlRenderer::resetCaches() {
    svgs_.clear();
    fonts_.clear();
    if (dot_ != nullptr) {
        SDL_DestroyTexture(dot_);
        dot_ = nullptr;
    }
}

void SdlRenderer::draw(World& world) {
    beginFrame();
    worldItems_.clear();
    widgets_.clear();
    for (const WorldObject* root : world.roots()) {
        collect(*root);
    }
    // Hierarchy order among equal orders: the place in the list breaks ties, so no sort needs to be stable.
    std::sort(worldItems_.begin(), worldItems_.end(), [](const WorldItem& a, const WorldItem& b) {
        return a.order != b.order ? a.order < b.order : a.index < b.index;
    });
    wantRasters();
    drawWorld();
    drawUI();
    drawOverlays();
    SDL_RenderSetClipRect(renderer_, nullptr);
    svgs_.endFrame();
    fonts_.endFrame();
}

void SdlRenderer::beginFrame() {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w != outputW_ || h != outputH_) {
        // Sprites and texts are rasterised for the old size.
        resetCaches();
        outputW_ = w;
        outputH_ = h;
    }
    box_ = Letterbox::fit(w, h);
    const SDL_Rect view = viewRect();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // The bars beside the view; when there are none, what is drawn in the view covers every pixel.
    if (view.x > 0 || view.y > 0 || view.w < w || view.h < h) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }

    const Camera* cam = Camera::main();
    viewCentre_ = cam != nullptr ? cam->object().position() : Vec3{};
    viewHalfHeight_ = cam != nullptr ? cam->halfHeight : Camera::kDefaultHalfHeight;
    SDL_RenderSetClipRect(renderer_, &view);
    backdrop_ = cam != nullptr ? cam->background : Color{0.0f, 0.0f, 0.0f, 1.0f};
    backdropPending_ = true;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The camera's background, filled in before the first thing drawn over it: not at all when that is an
// opaque raster covering the whole view.
void SdlRenderer::fillBackdrop() {
    if (!backdropPending_) {
        return;
    }
    backdropPending_ = false;
    const SDL_Rect view = viewRect();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const SDL_Color bg = sdlColor(backdrop_);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(renderer_, &view);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::collect(const WorldObject& object) {
    if (!object.activeSelf()) {
        return;
    }
    for (const auto& c : object.components()) {
        if (!c->isLive()) {
            continue;
        }
        if (const auto* s = dynamic_cast<const Sprite*>(c.get())) {
            worldItems_.push_back({s->sortingOrder, worldItems_.size(), s, nullptr});
        } else if (const auto* p = dynamic_cast<const ParticleEffect*>(c.get())) {
            // An effect on a widget is drawn with the widgets, in reference pixels.
            if (object.getComponent<UIRect>() == nullptr) {
                worldItems_.push_back({p->sortingOrder, worldItems_.size(), nullptr, p});
            }
        }
    }
    if (object.getComponent<UIRect>() != nullptr) {
        widgets_.push_back(&object);
    }
    for (const WorldObject* child : object.children()) {
        collect(*child);
    }
}

SDL_Rect SdlRenderer::viewRect() const {
    return {static_cast<int>(std::lround(box_.x())), static_cast<int>(std::lround(box_.y())),
            static_cast<int>(std::lround(box_.width())), static_cast<int>(std::lround(box_.height()))};
}

float SdlRenderer::pixelsPerUnit() const {
    return Camera::pixelsPerUnit(viewHalfHeight_) * box_.scale();
}

void SdlRenderer::setColor(SDL_Texture* t, Color c) {
    const SDL_Color s = sdlColor(c);
    SDL_SetTextureColorMod(t, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(t, s.a);
}

// The frame's sprites and images are looked over before anything is drawn, so that the rasters they
// lack are made together (a screen's first frame lacks them all).
void SdlRenderer::wantRasters() {
    for (WorldItem& item : worldItems_) {
        item.shown = item.sprite != nullptr && place(*item.sprite, item.placed);
        if (!item.shown) {
            continue;
        }
        const Placed& p = item.placed;
        const std::string& name = item.sprite->sprite.name();
        if (!(p.angle == 0.0f && alike(p.now, item.sprite->drawn) &&
              svgs_.wantExact(name, p.now.w, p.now.h, p.now.rgba, p.now.flip))) {
            svgs_.want(name, p.dst.w, p.dst.h);
        }
    }
    for (const WorldObject* o : widgets_) {
        const auto* rect = o->getComponent<UIRect>();
        for (const auto& c : o->components()) {
            const auto* image = dynamic_cast<const Image*>(c.get());
            Color color;
            SDL_FRect dst;
            if (image != nullptr && image->isLive() && image->sprite && place(*image, *rect, color, dst)) {
                svgs_.want(image->sprite.name(), dst.w, dst.h);
            }
        }
    }
    svgs_.makeWanted();
}

void SdlRenderer::drawWorld() {
    for (const WorldItem& item : worldItems_) {
        if (item.sprite != nullptr) {
            if (item.shown) {
                drawSprite(*item.sprite, item.placed);
            }
        } else {
            fillBackdrop();
            drawParticles(*item.effect);
        }
    }
    fillBackdrop();
}

bool SdlRenderer::place(const Sprite& sprite, Placed& out) {
    float nw = 0.0f;
    float nh = 0.0f;
    if (!sprite.sprite || sprite.color.a <= 0.0f || !svgs_.naturalSize(sprite.sprite.name(), nw, nh)) {
        return false;
    }
    const WorldObject& o = sprite.object();
    const Vec3 scale = o.lossyScale();
    const Vec3 size = sprite.worldSize(nw, nh);
    const float w = size.x * std::fabs(scale.x) * pixelsPerUnit();
    const float h = size.y * std::fabs(scale.y) * pixelsPerUnit();
    const Vec3 c = box_.toTarget(Camera::worldToScreen(o.position(), viewCentre_, viewHalfHeight_));
    // Sprites wholly off the screen are not rasterised at all.
    const float reach = 0.5f * std::hypot(w, h);
    if (w < 0.5f || h < 0.5f || c.x + reach < box_.x() || c.x - reach > box_.x() + box_.width() ||
        c.y + reach < box_.y() || c.y - reach > box_.y() + box_.height()) {
        return false;
    }
    out.flip = ((sprite.flipX != (scale.x < 0.0f)) ? SDL_FLIP_HORIZONTAL : 0) |
               ((sprite.flipY != (scale.y < 0.0f)) ? SDL_FLIP_VERTICAL : 0);
    out.angle = o.rotation();
    out.dst = {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    const SDL_Color s = sdlColor(sprite.color);
    // Whole pixels as SDL's software renderer cuts a drawn rectangle down to them.
    out.now = {static_cast<int>(w), static_cast<int>(h),
               static_cast<uint32_t>(s.r) << 24 | static_cast<uint32_t>(s.g) << 16 |
                   static_cast<uint32_t>(s.b) << 8 | s.a,
               out.flip};
    return true;
}

void SdlRenderer::drawSprite(const Sprite& sprite, const Placed& p) {
    if (p.angle == 0.0f && drawnAlike(sprite, p.now) && drawExact(sprite, p.dst)) {
        return;
    }
    drawTurned(sprite, p.dst, p.angle, p.flip);
}

void SdlRenderer::drawTurned(const Sprite& sprite, const SDL_FRect& dst, float angle, int flip) {
    fillBackdrop();
    const bool turned = software_ && (angle != 0.0f || flip != 0);
    SDL_Texture* t = turned ? svgs_.stretched(sprite.sprite.name(), dst.w, dst.h, true) : nullptr;
    if (t != nullptr && drawTurnedRaster(sprite, dst, angle, flip)) {
        return;
    }
    // The centre of the rectangle asked for, which the stretched raster's whole pixels may fall short of.
    const SDL_FPoint centre{dst.w * 0.5f, dst.h * 0.5f};
    SDL_FRect at = dst;
    if (t != nullptr) {
        at.w = std::floor(dst.w);
        at.h = std::floor(dst.h);
    } else {
        t = svgs_.texture(sprite.sprite.name(), dst.w, dst.h);
    }
    if (t == nullptr) {
        return;
    }
    setColor(t, sprite.color);
    // World angles turn anticlockwise with y up; SDL's turn clockwise on a y-down screen.
    SDL_RenderCopyExF(renderer_, t, nullptr, &at, -angle, &centre, static_cast<SDL_RendererFlip>(flip));
}

// World angles turn anticlockwise with y up; SDL's turn clockwise on a y-down screen.
bool SdlRenderer::drawTurnedRaster(const Sprite& sprite, const SDL_FRect& dst, float angle, int flip) {
    int dx = 0;
    int dy = 0;
    const std::vector<RasterPieces::Piece>* pieces = nullptr;
    SDL_Texture* t = svgs_.turned(sprite.sprite.name(), dst, -angle, flip, dx, dy, pieces);
    if (t == nullptr) {
        return false;
    }
    setColor(t, sprite.color);
    drawPieces(t, *pieces, static_cast<int>(dst.x) + dx, static_cast<int>(dst.y) + dy);
    return true;
}

// A sprite never drawn before is taken to stay as it is, as most do: the first frame of a screen then
// rasterises it once, not once at a rounded size and again at its own.
bool SdlRenderer::alike(const Sprite::Drawn& now, const Sprite::Drawn& last) {
    return now == last || last.w == 0;
}

bool SdlRenderer::drawnAlike(const Sprite& sprite, const Sprite::Drawn& now) {
    const bool same = alike(now, sprite.drawn);
    sprite.drawn = now;
    return same;
}

// A sprite drawn alike frame after frame is copied from a raster of exactly its size and colour: no
// scaling and no modulation, and no blending at all when it is opaque.
bool SdlRenderer::drawExact(const Sprite& sprite, const SDL_FRect& at) {
    const Sprite::Drawn& d = sprite.drawn;
    const std::vector<RasterPieces::Piece>* pieces = nullptr;
    SDL_Texture* t = svgs_.exact(sprite.sprite.name(), d.w, d.h, d.rgba, d.flip, &pieces);
    if (t == nullptr) {
        return false;
    }
    const SDL_Rect dst{static_cast<int>(at.x), static_cast<int>(at.y), d.w, d.h};
    if (coversView(t, dst)) {
        backdropPending_ = false;
    }
    fillBackdrop();
    if (software_) {
        drawPieces(t, *pieces, dst.x, dst.y);
    } else {
        SDL_RenderCopy(renderer_, t, nullptr, &dst);
    }
    return true;
}

// An opaque raster (copied without blending) whose copy leaves no pixel of the view as it was.
bool SdlRenderer::coversView(SDL_Texture* t, const SDL_Rect& dst) const {
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(t, &blend);
    const SDL_Rect view = viewRect();
    SDL_Rect covered{};
    return blend == SDL_BLENDMODE_NONE && SDL_IntersectRect(&dst, &view, &covered) == SDL_TRUE &&
           SDL_RectEquals(&covered, &view) == SDL_TRUE;
}

// The pieces that reach into the view, each blended only where it is not wholly opaque.
void SdlRenderer::drawPieces(SDL_Texture* t, const std::vector<RasterPieces::Piece>& pieces, int x, int y) {
    SDL_BlendMode whole = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(t, &whole);
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    Uint8 a = 0;
    SDL_GetTextureColorMod(t, &r, &g, &b);
    SDL_GetTextureAlphaMod(t, &a);
    // A tinted or faded pixel is not the raster's own, opaque or not.
    const bool plain = (r & g & b & a) == 0xff;
    const SDL_Rect view = viewRect();
    for (const RasterPieces::Piece& p : pieces) {
        const SDL_Rect src{p.x, p.y, p.w, p.h};
        const SDL_Rect dst{x + p.x, y + p.y, p.w, p.h};
        if (SDL_HasIntersection(&dst, &view) == SDL_FALSE) {
            continue;
        }
        SDL_SetTextureBlendMode(t, p.opaque && plain ? SDL_BLENDMODE_NONE : whole);
        SDL_RenderCopy(renderer_, t, &src, &dst);
    }
    SDL_SetTextureBlendMode(t, whole);
}

SDL_Texture* SdlRenderer::dot() {
    if (dot_ != nullptr) {
        return dot_;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kDotSide, kDotSide, 32, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) {
        return nullptr;
    }
    auto* px = static_cast<uint32_t*>(s->pixels);
    const float r = kDotSide * 0.5f;
    for (int y = 0; y < kDotSide; ++y) {
        for (int x = 0; x < kDotSide; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            const float a = d >= 1.0f ? 0.0f : (1.0f - d * d) * (1.0f - d * d);
            px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, 255, 255, 255, byte(a));
        }
    }
    dot_ = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (dot_ != nullptr) {
        SDL_SetTextureBlendMode(dot_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(dot_, SDL_ScaleModeLinear);
    }
    return dot_;
}

template <class ToTarget>
void SdlRenderer::drawParticlesAt(const ParticleEffect& effect, float ppu, const ToTarget& toTarget) {
    const auto& particles = effect.drawParticles();
    if (particles.empty()) {
        return;
    }
    float aspect = 1.0f;
    SDL_Texture* t = nullptr;
    if (effect.sprite) {
        float nw = 0.0f;
        float nh = 0.0f;
        if (!svgs_.naturalSize(effect.sprite.name(), nw, nh)) {
            return;
        }
        aspect = nh / nw;
        // One raster at the largest size the particles reach; smaller ones are drawn scaled down.
        const float largest = std::max(effect.startSize, effect.endSize) * ppu;
        t = svgs_.texture(effect.sprite.name(), largest, largest * aspect);
    } else {
        t = dot();
    }
    if (t == nullptr) {
        return;
    }
    for (const ParticleEffect::Particle& p : particles) {
        const Vec3 c = toTarget(p.position);
        const float w = p.size * ppu;
        const float h = w * aspect;
        setColor(t, p.color);
        const SDL_FRect dst{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
        SDL_RenderCopyF(renderer_, t, nullptr, &dst);
    }
}

void SdlRenderer::drawParticles(const ParticleEffect& effect) {
    drawParticlesAt(effect, pixelsPerUnit(), [this](Vec3 p) {
        return box_.toTarget(Camera::worldToScreen(p, viewCentre_, viewHalfHeight_));
    });
}

// The particles of an effect on a widget move in reference pixels (y up) about the widget's centre.
void SdlRenderer::drawWidgetParticles(const ParticleEffect& effect, const UIRect& rect) {
    const Rect r = rect.screenRect();
    const Vec3 origin = effect.object().position();
    const float cx = r.x + r.w * 0.5f;
    const float cy = r.y + r.h * 0.5f;
    drawParticlesAt(effect, box_.scale(), [this, origin, cx, cy](Vec3 p) {
        return box_.toTarget({cx + (p.x - origin.x), cy - (p.y - origin.y), 0.0f});
    });
}

SDL_FRect SdlRenderer::toTarget(const Rect& r) const {
    const Vec3 p = box_.toTarget({r.x, r.y, 0.0f});
    return {p.x, p.y, r.w * box_.scale(), r.h * box_.scale()};
}

Color SdlRenderer::widgetShade(const WorldObject& object, Color c) {
    const auto* button = object.getComponent<Button>();
    if (button == nullptr) {
        return c;
    }
    if (!button->interactable) {
        const auto grey = [](float v) { return v * 0.4f + 0.6f * 0.55f; };
        return {grey(c.r), grey(c.g), grey(c.b), c.a * 0.6f};
    }
    return button->pressed() ? Color{c.r * 0.75f, c.g * 0.75f, c.b * 0.75f, c.a} : c;
}

void SdlRenderer::drawUI() {
    for (const WorldObject* o : widgets_) {
        const auto* rect = o->getComponent<UIRect>();
        for (const auto& c : o->components()) {
            if (!c->isLive()) {
                continue;
            }
            if (const auto* image = dynamic_cast<const Image*>(c.get())) {
                drawImage(*image, *rect);
            } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
                drawText(*text, *rect);
            } else if (const auto* effect = dynamic_cast<const ParticleEffect*>(c.get())) {
                drawWidgetParticles(*effect, *rect);
            }
        }
    }
}

bool SdlRenderer::place(const Image& image, const UIRect& rect, Color& color, SDL_FRect& dst) {
    color = widgetShade(image.object(), image.color);
    dst = toTarget(rect.screenRect());
    if (color.a <= 0.0f || dst.w < 0.5f || dst.h < 0.5f) {
        return false;
    }
    if (image.sprite) {
        float nw = 0.0f;
        float nh = 0.0f;
        if (!svgs_.naturalSize(image.sprite.name(), nw, nh)) {
            return false;
        }
        if (image.preserveAspect) {
            dst = fitted(dst, nw, nh);
        }
    }
    return true;
}

void SdlRenderer::drawImage(const Image& image, const UIRect& rect) {
    Color color;
    SDL_FRect dst;
    if (!place(image, rect, color, dst)) {
        return;
    }
    SDL_Texture* t = nullptr;
    if (image.sprite) {
        t = svgs_.texture(image.sprite.name(), dst.w, dst.h);
        if (t == nullptr) {
            return;
        }
    }
    if (!image.filledWhole()) {
        Image::fillFan(image.fillMethod, image.fillAmount, image.fillOrigin, fan_);
        drawFan(t, dst, color);
    } else if (t != nullptr) {
        drawStretched(image.sprite.name(), t, dst, color);
    } else {
        const SDL_Color s = sdlColor(color);
        SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
        SDL_RenderFillRectF(renderer_, &dst);
    }
}

// A raster stretched once rather than at every draw; only where it lies wholly in the view, as SDL
// stretches a clipped part of a raster by another rounding.
void SdlRenderer::drawStretched(const std::string& name, SDL_Texture* t, const SDL_FRect& dst, Color color) {
    SDL_FRect at = dst;
    const bool inside = software_ && dst.x >= box_.x() && dst.y >= box_.y() &&
                        dst.x + dst.w <= box_.x() + box_.width() && dst.y + dst.h <= box_.y() + box_.height();
    if (SDL_Texture* ready = inside ? svgs_.stretched(name, dst.w, dst.h, false) : nullptr) {
        t = ready;
        at.w = std::floor(dst.w);
        at.h = std::floor(dst.h);
    }
    setColor(t, color);
    SDL_RenderCopyF(renderer_, t, nullptr, &at);
}

void SdlRenderer::drawFan(SDL_Texture* texture, const SDL_FRect& dst, Color color) {
    if (fan_.size() < 3) {
        return;
    }
    const SDL_Color s = sdlColor(color);
    vertices_.clear();
    indices_.clear();
    for (const Vec3& p : fan_) {
        vertices_.push_back({{dst.x + p.x * dst.w, dst.y + p.y * dst.h}, s, {p.x, p.y}});
    }
    for (int i = 1; i + 1 < static_cast<int>(fan_.size()); ++i) {
        indices_.insert(indices_.end(), {0, i, i + 1});
    }
    if (texture != nullptr) {
        // The tint is in the vertices' colour.
        setColor(texture, {});
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

void SdlRenderer::drawText(const Text& text, const UIRect& rect) {
    drawLabel(fontPathOf(text.font), text.size, text.text, text.color, toTarget(rect.screenRect()),
              rect.screenScale(), alignOf(text.alignment));
}

void SdlRenderer::drawLabel(const std::string& fontPath, float size, const std::string& text, Color color,
                            const SDL_FRect& box, Vec3 scale, FontCache::Align align) {
    const float sx = std::fabs(scale.x);
    const float sy = std::fabs(scale.y);
    if (text.empty() || color.a <= 0.0f || sx < 1e-3f || sy < 1e-3f) {
        return;
    }
    // Rendered at the widget's unscaled size, so a text whose scale animates is not rendered anew each
    // frame; the scale stretches the texture.
    const int pixels = static_cast<int>(std::lround(size * box_.scale()));
    // Lines wrap short of the box's sides, so a text of several lines keeps its padding there too.
    const float padding = 2.0f * TextFit::kSidePadding * box_.scale();
    const int wrap = std::max(1, static_cast<int>(std::floor((box.w - padding) / sx)));
    const SDL_Color c = sdlColor(color);
    const FontCache::Rendered* r = fonts_.render(fontPath, pixels, text, c.r, c.g, c.b, wrap, align);
    if (r == nullptr) {
        return;
    }
    const float w = static_cast<float>(r->w) * sx;
    const float h = static_cast<float>(r->h) * sy;
    float x = box.x + (box.w - w) * 0.5f;
    if (align == FontCache::Align::Left) {
        x = box.x;
    } else if (align == FontCache::Align::Right) {
        x = box.x + box.w - w;
    }
    const SDL_FRect dst{x, box.y + (box.h - h) * 0.5f, w, h};
    SDL_SetTextureAlphaMod(r->texture, c.a);
    SDL_RenderCopyF(renderer_, r->texture, nullptr, &dst);
}

const std::string& SdlRenderer::fontPathOf(const std::string& font) {
    auto it = fontPaths_.find(font);
    if (it == fontPaths_.end()) {
        it = fontPaths_.emplace(font, Text::fontPath(font)).first;
    }
    return it->second;
}

void SdlRenderer::drawOverlays() {
    const std::string& font = fontPathOf(Text::kDefaultFont);
    Services::overlays(overlays_);
    for (const Overlay* overlay : overlays_) {
        for (const OverlayItem& item : overlay->items()) {
            const SDL_FRect box = toTarget({item.rect.x, item.rect.y, item.rect.w, item.rect.h});
            if (item.fill.a > 0) {
                SDL_SetRenderDrawColor(renderer_, item.fill.r, item.fill.g, item.fill.b, item.fill.a);
                SDL_RenderFillRectF(renderer_, &box);
            }
            const Color tc{item.textColor.r / 255.0f, item.textColor.g / 255.0f, item.textColor.b / 255.0f,
                           item.textColor.a / 255.0f};
            drawLabel(font, item.textSize, item.text, tc, box, {1.0f, 1.0f, 1.0f}, FontCache::Align::Center);
        }
    }
}

} // namespace updraft
