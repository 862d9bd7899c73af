#include "platform/sdl/SvgCache.h"

#include "platform/core/ParallelFor.h"
#include "platform/data/AssetCatalog.h"
#include "platform/sdl/SurfacePixels.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace updraft {

namespace {

constexpr uint64_t kUnusedFrames = 120;
// Entries made with the cache: a busy level keeps well over a hundred rasters at once, most of them turns of
// its diamonds, each with a few dozen pieces.
constexpr int kSpareEntries = 256;
constexpr size_t kPiecesRoom = 48;
// Rasters a frame must lack before they are made ahead on several threads.
constexpr size_t kAheadFrom = 4;
// Threads that rasterise a frame's wanted sprites, the drawing thread among them.
constexpr unsigned kMaxRasterThreads = 8;

// The value of attribute `name` inside the tag text, "" when it is absent. The name must start the
// attribute, so "width" does not match "stroke-width".
std::string attribute(const std::string& tag, const std::string& name) {
    for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        const bool starts = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        size_t eq = at + name.size();
        while (eq < tag.size() && std::isspace(static_cast<unsigned char>(tag[eq]))) {
            ++eq;
        }
        if (!starts || eq + 1 >= tag.size() || tag[eq] != '=') {
            continue;
        }
        size_t open = tag.find_first_of("\"'", eq);
        if (open == std::string::npos) {
            return {};
        }
        size_t close = tag.find(tag[open], open + 1);
        return close == std::string::npos ? std::string{} : tag.substr(open + 1, close - open - 1);
    }
    return {};
}

// A number with nothing after it but an optional "px", so a value that ran into the next attribute
// (its closing quote missing) is refused.
bool positiveNumber(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    if (end == text.c_str()) {
        return false;
    }
    std::string rest(end);
    rest.erase(std::remove_if(rest.begin(), rest.end(), [](unsigned char c) { return std::isspace(c); }),
               rest.end());
    return (rest.empty() || rest == "px") && std::isfinite(out) && out > 0.0f;
}

// SDL fills a few process-wide values on their first use without a lock (the CPU's features and the
// blitters and stretchers chosen by them); a conversion and a stretch like a raster's, made here on
// the drawing thread once, fill them before rasters are made on several threads at a time.
void fillSdlLazyValues() {
    static const bool filled = [] {
        SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* argb =
            rgba != nullptr ? SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        if (argb != nullptr && half != nullptr) {
            SDL_SoftStretchLinear(argb, nullptr, half, nullptr);
        }
        SDL_FreeSurface(half);
        SDL_FreeSurface(argb);
        SDL_FreeSurface(rgba);
        return true;
    }();
    static_cast<void>(filled);
}

} // namespace

SvgCache::SvgCache(SDL_Renderer* renderer, std::string spriteDir, uint32_t targetFormat)
    : renderer_(renderer), spriteDir_(std::move(spriteDir)), targetFormat_(targetFormat) {
    stockSpareEntries();
}

// A map hands out entries only through insertion, so the spares are made in a map of their own; each has
// a different width to be a different key.
void SvgCache::stockSpareEntries() {
    Textures made;
    for (int n = 0; n < kSpareEntries; ++n) {
        Entry e{nullptr, 0};
        e.pieces.reserve(kPiecesRoom);
        made.emplace(Key{0, n, 0, 0, 0, Kind::Raster}, std::move(e));
    }
    spareEntries_.reserve(4 * kSpareEntries);
    while (!made.empty()) {
        spareEntries_.push_back(made.extract(made.begin()));
    }
    pieces_.reserve(4 * kPiecesRoom);
}

SvgCache::~SvgCache() {
    clear();
}

std::string SvgCache::pathOf(const std::string& name) const {
    return spriteDir_ + "/" + name + ".svg";
}

void SvgCache::reportOnce(const std::string& name, const std::string& why) {
    if (reported_.insert(name).second) {
        std::fprintf(stderr, "sprite '%s': %s\n", name.c_str(), why.c_str());
    }
}

// Clamped before the cast: a NaN or a side beyond int is undefined behaviour to convert.
int SvgCache::rasterSide(float pixels) {
    const float clamped = std::isnan(pixels) ? 1.0f : std::clamp(pixels, 1.0f, static_cast<float>(kMaxSide));
    int side = static_cast<int>(std::ceil(clamped));
    if (side > 32) {
        side = (side + 3) / 4 * 4;
    }
    return std::min(side, kMaxSide);
}

bool SvgCache::parseSize(const std::string& svgText, float& w, float& h) {
    const size_t open = svgText.find("<svg");
    if (open == std::string::npos) {
        return false;
    }
    const size_t close = svgText.find('>', open);
    const std::string tag =
        svgText.substr(open, close == std::string::npos ? std::string::npos : close - open);
    if (positiveNumber(attribute(tag, "width"), w) && positiveNumber(attribute(tag, "height"), h)) {
        return true;
    }
    std::istringstream box(attribute(tag, "viewBox"));
    float x = 0.0f;
    float y = 0.0f;
    return static_cast<bool>(box >> x >> y >> w >> h) && w > 0.0f && h > 0.0f;
}

int SvgCache::spriteOf(const std::string& name) {
    auto it = ids_.find(name);
    if (it == ids_.end()) {
        Size s{0.0f, 0.0f, false};
        std::string svg;
        if (isSafeAssetName(name)) {
            std::ifstream in(pathOf(name), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            svg = text.str();
            s.ok = in.good() && parseSize(svg, s.w, s.h);
        }
        if (!s.ok) {
            reportOnce(name, "cannot read its width and height from " + pathOf(name));
            svg.clear();
        }
        sprites_.push_back({name, s, std::move(svg)});
        it = ids_.emplace(name, static_cast<int>(sprites_.size() - 1)).first;
    }
    return sprites_[static_cast<size_t>(it->second)].size.ok ? it->second : -1;
}

bool SvgCache::naturalSize(const std::string& name, float& w, float& h) {
    const int sprite = spriteOf(name);
    if (sprite < 0) {
        return false;
    }
    w = sprites_[static_cast<size_t>(sprite)].size.w;
    h = sprites_[static_cast<size_t>(sprite)].size.h;
    return true;
}

SDL_Surface* SvgCache::rasterize(const std::string& path, int w, int h) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) {
        return nullptr;
    }
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(file, w, h);
    SDL_RWclose(file);
    return surface;
}

SDL_Surface* SvgCache::rasterizeSprite(int sprite, int w, int h) const {
    const std::string& svg = sprites_[static_cast<size_t>(sprite)].svg;
    SDL_RWops* text = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (text == nullptr) {
        return nullptr;
    }
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(text, w, h);
    SDL_RWclose(text);
    return surface;
}

SDL_Texture* SvgCache::texture(const std::string& name, float w, float h) {
    const int sprite = spriteOf(name);
    if (sprite < 0) {
        return nullptr;
    }
    const Entry* e = findOrMake(name, textureKey(sprite, w, h));
    return e != nullptr ? e->texture : nullptr;
}

SDL_Texture* SvgCache::exact(const std::string& name, int w, int h, uint32_t rgba, int flip,
                             const std::vector<RasterPieces::Piece>** pieces) {
    const int sprite = spriteOf(name);
    if (sprite < 0 || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        return nullptr;
    }
    const Key key{sprite, w, h, rgba, flip, Kind::Exact};
    const Entry* e = findOrMake(name, key);
    if (e == nullptr) {
        return nullptr;
    }
    if (pieces != nullptr) {
        *pieces = &e->pieces;
    }
    return e->texture;
}

SvgCache::Entry* SvgCache::findOrMake(const std::string& name, const Key& key) {
    if (Entry* e = findEntry(key); e != nullptr && e->texture != nullptr) {
        return e;
    }
    Wanted made{key, nullptr, false};
    make(made);
    if (made.surface == nullptr) {
        reportOnce(name, std::string("cannot rasterise it: ") + SDL_GetError());
        return nullptr;
    }
    return keep(key, made.surface, made.opaque);
}

// The raster keeps the SVG's aspect; it is made large enough in both directions for a stretched sprite,
// and drawn scaled down in the other.
SvgCache::Key SvgCache::textureKey(int sprite, float w, float h) const {
    const Size& size = sprites_[static_cast<size_t>(sprite)].size;
    const float scale = std::max(w / size.w, h / size.h);
    return {sprite, rasterSide(size.w * scale), rasterSide(size.h * scale), 0xffffffffu, 0, Kind::Raster};
}

void SvgCache::want(const std::string& name, float w, float h) {
    const int sprite = spriteOf(name);
    if (sprite >= 0) {
        addWanted(textureKey(sprite, w, h));
    }
}

bool SvgCache::wantExact(const std::string& name, int w, int h, uint32_t rgba, int flip) {
    const int sprite = spriteOf(name);
    if (sprite < 0 || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        return false;
    }
    addWanted({sprite, w, h, rgba, flip, Kind::Exact});
    return true;
}

void SvgCache::addWanted(const Key& key) {
    if (textures_.find(key) != textures_.end() ||
        std::any_of(wanted_.begin(), wanted_.end(), [&key](const Wanted& x) { return x.key == key; })) {
        return;
    }
    wanted_.push_back({key, nullptr, false});
}

void SvgCache::make(Wanted& wanted) const {
    const Key& key = wanted.key;
    if (key.kind != Kind::Exact) {
        wanted.surface = rasterizeSprite(key.sprite, key.w, key.h);
        return;
    }
    wanted.surface = rasterizeCovering(key.sprite, key.w, key.h);
    if (wanted.surface != nullptr) {
        wanted.opaque = SurfacePixels::tintAndFlip(wanted.surface, key.rgba, key.flip);
    }
}

void SvgCache::makeWanted() {
    // A few rasters, as play comes to need now and then, are made where they are asked for: starting
    // threads for them would cost more than it saves, and allocates. A screen's first frame lacks dozens.
    if (wanted_.size() >= kAheadFrom) {
        // The largest first, so that no thread is left with a large one when the others are done.
        std::sort(wanted_.begin(), wanted_.end(),
                  [](const Wanted& a, const Wanted& b) { return a.key.w * a.key.h > b.key.w * b.key.h; });
        fillSdlLazyValues();
        parallelFor(wanted_.size(), kMaxRasterThreads, [this](size_t i) { make(wanted_[i]); });
        // Textures are made on the drawing thread: the renderer is not to be used from others.
        for (const Wanted& made : wanted_) {
            if (made.surface != nullptr) {
                keep(made.key, made.surface, made.opaque);
            }
        }
    }
    wanted_.clear();
}

// The raster texture() gives for w x h, stretched to the whole pixels SDL's software renderer cuts
// w x h down to; false when the sprite is unknown or the size out of range.
bool SvgCache::stretchedKey(const std::string& name, float w, float h, Kind kind, Key& key) {
    const int sprite = spriteOf(name);
    const auto fits = [](float side) { return side >= 1.0f && side <= static_cast<float>(kMaxSide); };
    if (sprite < 0 || !fits(w) || !fits(h)) {
        return false;
    }
    const Key from = textureKey(sprite, w, h);
    key = {sprite, static_cast<int>(w), static_cast<int>(h), 0, 0, kind, from.w, from.h};
    return true;
}

SDL_Texture* SvgCache::stretched(const std::string& name, float w, float h, bool forTurning) {
    Key key{};
    if (!stretchedKey(name, w, h, forTurning ? Kind::StretchedToTurn : Kind::Stretched, key)) {
        return nullptr;
    }
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        keep(key, Entry{nullptr, frame_});
        return nullptr;
    }
    Entry& entry = it->second;
    const bool askedBefore = entry.lastUsed + 1 == frame_;
    const bool waiting = entry.texture == nullptr && !entry.needless;
    entry.lastUsed = frame_;
    return waiting && askedBefore ? makeStretched(key, entry) : entry.texture;
}

// Made as SDL's software renderer stretches a raster before drawing it: the raster in the format named
// in stretched(), stretched linearly to the whole size.
SDL_Texture* SvgCache::makeStretched(const Key& key, Entry& entry) {
    SDL_Surface* raw = rasterizeSprite(key.sprite, key.fromW, key.fromH);
    if (raw == nullptr) {
        entry.needless = true;
        return nullptr;
    }
    // Drawn unscaled anyway, and in another format than SDL would use for it.
    if (raw->w == key.w && raw->h == key.h) {
        SDL_FreeSurface(raw);
        entry.needless = true;
        return nullptr;
    }
    const uint32_t format = key.kind == Kind::StretchedToTurn
                                ? static_cast<uint32_t>(SDL_PIXELFORMAT_ARGB8888)
                                : raw->format->format;
    SDL_Surface* from = SDL_ConvertSurfaceFormat(raw, format, 0);
    SDL_FreeSurface(raw);
    SDL_Surface* sized =
        from == nullptr ? nullptr : SDL_CreateRGBSurfaceWithFormat(0, key.w, key.h, 32, format);
    if (sized != nullptr && SDL_SoftStretchLinear(from, nullptr, sized, nullptr) != 0) {
        SDL_FreeSurface(sized);
        sized = nullptr;
    }
    SDL_FreeSurface(from);
    if (sized != nullptr && key.kind == Kind::StretchedToTurn) {
        entry.pixels = SDL_DuplicateSurface(sized);
    }
    entry.texture = sized == nullptr ? nullptr : makeTexture(key, sized, false);
    entry.needless = entry.texture == nullptr;
    return entry.texture;
}

SDL_Texture* SvgCache::turned(const std::string& name, const SDL_FRect& at, double angle, int flip, int& dx,
                              int& dy, const std::vector<RasterPieces::Piece>*& pieces) {
    Key key{};
    if (!stretchedKey(name, at.w, at.h, Kind::StretchedToTurn, key)) {
        return nullptr;
    }
    const Entry* source = findEntry(key);
    if (source == nullptr || source->pixels == nullptr) {
        return nullptr;
    }
    key.kind = Kind::Turned;
    key.flip = flip;
    std::memcpy(&key.angle, &angle, sizeof angle);
    const float centre[2] = {at.w * 0.5f, at.h * 0.5f};
    std::memcpy(&key.centre, centre, sizeof centre);
    Entry* entry = findEntry(key);
    if (entry == nullptr) {
        if (!askedBefore(key)) {
            return nullptr;
        }
        entry = &keep(key, Entry{nullptr, frame_});
        makeTurned(key, *source->pixels, at, angle, *entry);
    }
    dx = entry->dx;
    dy = entry->dy;
    pieces = &entry->pieces;
    return entry->texture;
}

// Keeps the part of the canvas its pieces span, drawn (dx, dy) away from where the canvas would be.
void SvgCache::keepCropped(const Key& key, SDL_Surface* canvas, int dx, int dy, Entry& entry) {
    RasterPieces::find(canvas, pieces_);
    int left = canvas->w;
    int top = canvas->h;
    int right = 1;
    int bottom = 1;
    for (const RasterPieces::Piece& p : pieces_) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x + p.w);
        bottom = std::max(bottom, p.y + p.h);
    }
    left = std::min(left, right - 1);
    top = std::min(top, bottom - 1);
    for (RasterPieces::Piece& p : pieces_) {
        p.x -= left;
        p.y -= top;
    }
    entry.pieces.assign(pieces_.begin(), pieces_.end());
    entry.dx = dx + left;
    entry.dy = dy + top;
    // A view into the canvas's pixels, which the texture copies.
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormatFrom(
        static_cast<uint8_t*>(canvas->pixels) + top * canvas->pitch + left * 4, right - left, bottom - top,
        32, canvas->pitch, SDL_PIXELFORMAT_ARGB8888);
    entry.texture = part != nullptr ? makeTexture(key, part, false) : nullptr;
    entry.needless = entry.texture == nullptr;
}

// Turns asked for lately are noted in a ring rather than the map, so that a sprite turning through
// angles it never comes back to costs no entry.
bool SvgCache::askedBefore(const Key& key) {
    if (std::find(lastTurns_.begin(), lastTurns_.end(), key) != lastTurns_.end()) {
        return true;
    }
    lastTurns_[nextTurn_] = key;
    nextTurn_ = (nextTurn_ + 1) % lastTurns_.size();
    return false;
}

// Turned by SDL itself onto a clear square: copied without blending, SDL's turn leaves the turned
// pixels there just as it makes them before blending them onto the target.
void SvgCache::makeTurned(const Key& key, const SDL_Surface& stretched, const SDL_FRect& at, double angle,
                          Entry& entry) {
    entry.needless = true;
    const int side = static_cast<int>(std::ceil(std::hypot(at.w, at.h))) + 4;
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* painter = canvas != nullptr ? SDL_CreateSoftwareRenderer(canvas) : nullptr;
    SDL_Texture* source = painter != nullptr
                              ? SDL_CreateTextureFromSurface(painter, const_cast<SDL_Surface*>(&stretched))
                              : nullptr;
    if (source != nullptr) {
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(source, SDL_ScaleModeLinear);
        const SDL_Point corner{(side - stretched.w) / 2, (side - stretched.h) / 2};
        const SDL_FRect place{static_cast<float>(corner.x), static_cast<float>(corner.y), at.w, at.h};
        const SDL_FPoint centre{at.w * 0.5f, at.h * 0.5f};
        SDL_RenderCopyExF(painter, source, nullptr, &place, angle, &centre,
                          static_cast<SDL_RendererFlip>(key.flip));
        SDL_RenderFlush(painter);
        SDL_DestroyTexture(source);
        keepCropped(key, canvas, -corner.x, -corner.y, entry);
    }
    if (painter != nullptr) {
        SDL_DestroyRenderer(painter);
    }
    SDL_FreeSurface(canvas);
}

SvgCache::Entry* SvgCache::findEntry(const Key& key) {
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        return nullptr;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

// Rasterised large enough in both directions, then scaled to exactly w x h (once, here, rather than at
// every draw).
SDL_Surface* SvgCache::rasterizeCovering(int sprite, int w, int h) const {
    const Sprite& s = sprites_[static_cast<size_t>(sprite)];
    const float scale = std::max(static_cast<float>(w) / s.size.w, static_cast<float>(h) / s.size.h);
    const int rw = std::max(w, std::min(kMaxSide, static_cast<int>(std::ceil(s.size.w * scale))));
    const int rh = std::max(h, std::min(kMaxSide, static_cast<int>(std::ceil(s.size.h * scale))));
    SDL_Surface* raw = rasterizeSprite(sprite, rw, rh);
    if (raw == nullptr) {
        return nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (argb == nullptr || (argb->w == w && argb->h == h)) {
        return argb;
    }
    SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (sized != nullptr && SDL_SoftStretchLinear(argb, nullptr, sized, nullptr) != 0) {
        SDL_FreeSurface(sized);
        sized = nullptr;
    }
    SDL_FreeSurface(argb);
    return sized;
}

SDL_Texture* SvgCache::makeTexture(const Key& key, SDL_Surface* surface, bool opaque) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (t == nullptr) {
        reportOnce(sprites_[static_cast<size_t>(key.sprite)].name,
                   std::string("cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

SvgCache::Entry* SvgCache::keep(const Key& key, SDL_Surface* surface, bool opaque) {
    if (key.kind == Kind::Exact) {
        RasterPieces::find(surface, pieces_);
    }
    if (key.kind == Kind::Exact && opaque && targetFormat_ != 0 && targetFormat_ != surface->format->format) {
        // Every pixel is opaque, so no format loses anything of it.
        if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, targetFormat_, 0)) {
            SDL_FreeSurface(surface);
            surface = converted;
        }
    }
    SDL_Texture* t = makeTexture(key, surface, opaque);
    if (t == nullptr) {
        return nullptr;
    }
    Entry& e = keep(key, Entry{t, frame_});
    if (key.kind == Kind::Exact) {
        e.pieces.assign(pieces_.begin(), pieces_.end());
    }
    return &e;
}

SvgCache::Entry& SvgCache::keep(const Key& key, const Entry& e) {
    if (spareEntries_.empty()) {
        return textures_.emplace(key, e).first->second;
    }
    Textures::node_type entry = std::move(spareEntries_.back());
    spareEntries_.pop_back();
    entry.key() = key;
    // The dropped raster's pieces leave their room to the new one's.
    std::vector<RasterPieces::Piece> room = std::move(entry.mapped().pieces);
    room.clear();
    entry.mapped() = e;
    entry.mapped().pieces = std::move(room);
    return textures_.insert(std::move(entry)).position->second;
}

void SvgCache::release(Entry& e) {
    if (e.texture != nullptr) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
    SDL_FreeSurface(e.pixels);
    e.pixels = nullptr;
}

void SvgCache::clear() {
    for (auto& [key, e] : textures_) {
        release(e);
    }
    textures_.clear();
}

void SvgCache::endFrame() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kUnusedFrames) {
            release(it->second);
            spareEntries_.push_back(textures_.extract(it++));
        } else {
            ++it;
        }
    }
    ++frame_;
}

} // namespace updraft
