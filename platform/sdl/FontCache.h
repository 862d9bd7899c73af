#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace updraft {

// Texts rendered (blended, anti-aliased) at the pixel size they are shown at, cached by font, size,
// colour, wrap width and string, and dropped when unused for a while.
class FontCache {
public:
    struct Rendered {
        SDL_Texture* texture;
        int w;
        int h;
    };
    enum class Align { Left, Center, Right };

    explicit FontCache(SDL_Renderer* renderer);
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache();

    // The text in the font file at `fontPath`, `pixelSize` high, its lines wrapped at wrapWidth pixels
    // (0: only at line breaks) and aligned; null for an empty text or a font that cannot be opened
    // (reported once). The colour's alpha is left to the caller (texture alpha mod), so fades reuse it.
    const Rendered* render(const std::string& fontPath, int pixelSize, const std::string& text, uint8_t r,
                           uint8_t g, uint8_t b, int wrapWidth, Align align);

    void clear();
    // Drops texts and fonts unused for a while; call once per drawn frame.
    void endFrame();

private:
    // What a rendered text is found by. Lookups compare borrowed views, so finding one copies nothing.
    struct TextKey {
        std::string_view font;
        int pixelSize;
        uint32_t rgb;
        int wrapWidth;
        Align align;
        std::string_view text;
        auto operator<=>(const TextKey&) const = default;
    };
    struct StoredTextKey {
        std::string font;
        int pixelSize;
        uint32_t rgb;
        int wrapWidth;
        Align align;
        std::string text;
        TextKey view() const { return {font, pixelSize, rgb, wrapWidth, align, text}; }
    };
    struct TextLess {
        using is_transparent = void;
        bool operator()(const StoredTextKey& a, const StoredTextKey& b) const { return a.view() < b.view(); }
        bool operator()(const StoredTextKey& a, const TextKey& b) const { return a.view() < b; }
        bool operator()(const TextKey& a, const StoredTextKey& b) const { return a < b.view(); }
    };
    using FontKey = std::pair<std::string_view, int>;
    struct FontLess {
        using is_transparent = void;
        static FontKey view(const std::pair<std::string, int>& k) { return {k.first, k.second}; }
        bool operator()(const std::pair<std::string, int>& a, const std::pair<std::string, int>& b) const {
            return view(a) < view(b);
        }
        bool operator()(const std::pair<std::string, int>& a, const FontKey& b) const { return view(a) < b; }
        bool operator()(const FontKey& a, const std::pair<std::string, int>& b) const { return a < view(b); }
    };
    struct TextEntry {
        Rendered rendered;
        uint64_t lastUsed;
    };
    struct FontEntry {
        TTF_Font* font;
        uint64_t lastUsed;
    };

    TTF_Font* font(const std::string& path, int pixelSize);
    void stockSpareTexts();

    using Texts = std::map<StoredTextKey, TextEntry, TextLess>;

    SDL_Renderer* renderer_;
    Texts texts_;
    // Entries of dropped texts, kept for new ones: a text that changes in play (a score) then reuses
    // an entry and the room its strings already have.
    std::vector<Texts::node_type> spareTexts_;
    std::map<std::pair<std::string, int>, FontEntry, FontLess> fonts_;
    std::set<std::string> reported_;
    uint64_t frame_ = 0;
};

} // namespace updraft
