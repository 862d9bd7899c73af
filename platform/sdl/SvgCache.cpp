#include "platform/sdl/SvgCache.h"

#include "platform/data/AssetCatalog.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace updraft {

namespace {

constexpr uint64_t kUnusedFrames = 120;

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

} // namespace

SvgCache::SvgCache(SDL_Renderer* renderer, std::string spriteDir)
    : renderer_(renderer), spriteDir_(std::move(spriteDir)) {}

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

bool SvgCache::naturalSize(const std::string& name, float& w, float& h) {
    auto it = sizes_.find(name);
    if (it == sizes_.end()) {
        Size s{0.0f, 0.0f, false};
        if (isSafeAssetName(name)) {
            std::ifstream in(pathOf(name), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            s.ok = in.good() && parseSize(text.str(), s.w, s.h);
        }
        if (!s.ok) {
            reportOnce(name, "cannot read its width and height from " + pathOf(name));
        }
        it = sizes_.emplace(name, s).first;
    }
    w = it->second.w;
    h = it->second.h;
    return it->second.ok;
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

SDL_Texture* SvgCache::texture(const std::string& name, float w, float h) {
    float nw = 0.0f;
    float nh = 0.0f;
    if (!naturalSize(name, nw, nh)) {
        return nullptr;
    }
    // The raster keeps the SVG's aspect; it is made large enough in both directions for a stretched
    // sprite, and drawn scaled down in the other.
    const float scale = std::max(w / nw, h / nh);
    const int rw = rasterSide(nw * scale);
    const int rh = rasterSide(nh * scale);
    const std::string key = name + "@" + std::to_string(rw) + "x" + std::to_string(rh);
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    SDL_Surface* surface = rasterize(pathOf(name), rw, rh);
    if (surface == nullptr) {
        reportOnce(name, std::string("cannot rasterise it: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (t == nullptr) {
        reportOnce(name, std::string("cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    textures_.emplace(key, Entry{t, frame_});
    return t;
}

void SvgCache::clear() {
    for (auto& [key, e] : textures_) {
        SDL_DestroyTexture(e.texture);
    }
    textures_.clear();
}

void SvgCache::endFrame() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kUnusedFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

} // namespace updraft
