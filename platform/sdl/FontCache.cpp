/*
 * Turns strings into textures and keeps them, with the opened fonts, until they go unused.
 * render() looks for a finished text first and asks font() for a font only on a miss. Both stamp
 * what they find with the current frame number, and endFrame() compares those stamps with its own
 * count before raising it, so ages are measured in drawn frames, not seconds. Map nodes circulate
 * between texts_ and spareTexts_, which spares allocations when a text changes.
 */
#include "platform/sdl/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdio>
#include <utility>

namespace updraft {

namespace {

// A text last used in frame 100 survives the endFrame() of frame 160 and goes in that of frame
// 161, since 61 > 60.
constexpr uint64_t kUnusedTextFrames = 60;
constexpr uint64_t kUnusedFontFrames = 600;
// Entries made with the cache for the texts that come and go in play (a score, a counter) before the
// first unused ones are dropped, and the room their strings get: a font path and a line.
constexpr int kSpareTexts = 32;
constexpr size_t kFontPathRoom = 256;
constexpr size_t kTextRoom = 64;

int wrappedAlign(FontCache::Align align) {
    switch (align) {
    case FontCache::Align::Left:
        return TTF_WRAPPED_ALIGN_LEFT;
    case FontCache::Align::Right:
        return TTF_WRAPPED_ALIGN_RIGHT;
    case FontCache::Align::Center:
        break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

} // namespace

FontCache::FontCache(SDL_Renderer* renderer) : renderer_(renderer) {
    // A failed start is only reported: the cache still exists, and font() then returns null for
    // every request.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        std::fprintf(stderr, "text: cannot start SDL_ttf: %s\n", TTF_GetError());
    }
    stockSpareTexts();
}

// A map hands out entries only through insertion, so the spares are made in a map of their own; each has
// a different size to be a different key.
void FontCache::stockSpareTexts() {
    Texts made;
    for (int n = 0; n < kSpareTexts; ++n) {
        StoredTextKey key{std::string(), n, 0, 0, Align::Left, std::string()};
        // The reserved buffer moves along with the string, so the room is still there once the key
        // sits in its node.
        key.font.reserve(kFontPathRoom);
        key.text.reserve(kTextRoom);
        made.emplace(std::move(key), TextEntry{});
    }
    // Twice the initial stock, so endFrame() can return up to 64 entries before this vector has to
    // grow.
    spareTexts_.reserve(2 * kSpareTexts);
    while (!made.empty()) {
        spareTexts_.push_back(made.extract(made.begin()));
    }
}

FontCache::~FontCache() {
    clear();
}

TTF_Font* FontCache::font(const std::string& path, int pixelSize) {
    auto it = fonts_.find(FontKey{path, pixelSize});
    if (it != fonts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.font;
    }
    if (path.empty() || TTF_WasInit() == 0) {
        return nullptr;
    }
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (f == nullptr) {
        // insert() reports true only for a path not seen before, so a missing font prints one line
        // although each render() of its text tries again, at whatever size.
        if (reported_.insert(path).second) {
            std::fprintf(stderr, "text: cannot open the font %s: %s\n", path.c_str(), TTF_GetError());
        }
        return nullptr;
    }
    fonts_.emplace(std::make_pair(path, pixelSize), FontEntry{f, frame_});
    return f;
}

const FontCache::Rendered* FontCache::render(const std::string& fontPath, int pixelSize,
                                             const std::string& text, uint8_t r, uint8_t g, uint8_t b,
                                             int wrapWidth, Align align) {
    if (text.empty() || pixelSize <= 0) {
        return nullptr;
    }
    // Packed as 0xRRGGBB for the key: r 255, g 128, b 0 gives 0xff8000.
    const uint32_t rgb = static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
    // This key borrows the caller's strings and is good for this call only; what goes into the map
    // is a StoredTextKey with its own copies.
    const TextKey key{fontPath, pixelSize, rgb, wrapWidth, align, text};
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastUsed = frame_;
        // Map nodes do not move, so the pointer stays good while other texts come and go, until
        // clear() or endFrame() drops this one.
        return &it->second.rendered;
    }
    TTF_Font* f = font(fontPath, pixelSize);
    if (f == nullptr) {
        return nullptr;
    }
    // Alignment is a state of the font, shared by all texts drawn with it, so it is set before
    // each rendering.
    TTF_SetFontWrappedAlign(f, wrappedAlign(align));
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{r, g, b, 255},
                                                          static_cast<Uint32>(wrapWidth > 0 ? wrapWidth : 0));
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    // The size is read here because the surface is freed on the next line.
    const Rendered rendered{t, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (t == nullptr) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    if (spareTexts_.empty()) {
        StoredTextKey stored{fontPath, pixelSize, rgb, wrapWidth, align, text};
        return &texts_.emplace(std::move(stored), TextEntry{rendered, frame_}).first->second.rendered;
    }
    Texts::node_type entry = std::move(spareTexts_.back());
    spareTexts_.pop_back();
    // A key may be changed only while its node is outside the map. Every field is overwritten,
    // since a leftover one would file the text under a wrong key.
    StoredTextKey& stored = entry.key();
    stored.font = fontPath;
    stored.pixelSize = pixelSize;
    stored.rgb = rgb;
    stored.wrapWidth = wrapWidth;
    stored.align = align;
    stored.text = text;
    entry.mapped() = TextEntry{rendered, frame_};
    // The lookup above missed, so the insertion cannot meet a duplicate and position is the new
    // entry.
    return &texts_.insert(std::move(entry)).position->second.rendered;
}

// Spare entries own no texture, so they need no cleaning here and stay ready for new texts.
void FontCache::clear() {
    for (auto& [key, e] : texts_) {
        SDL_DestroyTexture(e.rendered.texture);
    }
    texts_.clear();
    for (auto& [key, e] : fonts_) {
        TTF_CloseFont(e.font);
    }
    fonts_.clear();
}

void FontCache::endFrame() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kUnusedTextFrames) {
            SDL_DestroyTexture(it->second.rendered.texture);
            // The iterator steps on before the node is taken out, as an extracted node no longer
            // leads to its neighbours.
            spareTexts_.push_back(texts_.extract(it++));
        } else {
            ++it;
        }
    }
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        // Finding a finished text does not refresh its font, so a font may be closed while
        // textures made with it are still shown; they do not need it.
        if (frame_ - it->second.lastUsed > kUnusedFontFrames) {
            TTF_CloseFont(it->second.font);
            it = fonts_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

} // namespace updraft
