/*
 * Finds texts that do not fit their boxes by measuring them with SDL_ttf. problems() walks the
 * world's object trees, pairs each text with the box on the same object, and has problem() compare
 * the wrapped size from measure() with the room in that box. Sizes are compared in the text's own
 * unscaled pixels, so screen boxes are divided by their scale first. Opened fonts are cached per
 * path and pixel size until destruction.
 */
#include "platform/sdl/TextFit.h"

#include "platform/media/Text.h"
#include "platform/media/UIRect.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace updraft {

namespace {

// Runs of whitespace count as one separator, so a text of blanks alone gives an empty list, which
// problem() treats as nothing to measure.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

float widthOf(TTF_Font* font, const std::string& text) {
    int w = 0;
    int h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return static_cast<float>(w);
}

// Parents come before their children, which sets the order of the reported problems. The pointers
// are borrowed from the world.
void collectTexts(WorldObject& o, std::vector<std::pair<Text*, UIRect*>>& out) {
    auto* text = o.getComponent<Text>();
    auto* rect = o.getComponent<UIRect>();
    if (text != nullptr && rect != nullptr) {
        out.emplace_back(text, rect);
    }
    for (WorldObject* child : o.children()) {
        collectTexts(*child, out);
    }
}

std::string whole(float pixels) {
    return std::to_string(std::lround(pixels));
}

} // namespace

TextFit::TextFit() {
    // SDL_ttf may already be running for someone else; startedTtf_ makes the destructor quit it
    // only when this object started it.
    if (TTF_WasInit() == 0) {
        startedTtf_ = TTF_Init() == 0;
    }
}

TextFit::~TextFit() {
    // Fonts are closed before TTF_Quit(), which they must not outlive.
    for (auto& [key, f] : fonts_) {
        if (f != nullptr) {
            TTF_CloseFont(f);
        }
    }
    if (startedTtf_) {
        TTF_Quit();
    }
}

TTF_Font* TextFit::font(const std::string& path, int pixels) {
    // A font that fails to open stays in the map as null, so later texts using it do not try the
    // file again.
    auto [it, added] = fonts_.try_emplace({path, pixels}, nullptr);
    if (added && !path.empty()) {
        it->second = TTF_OpenFont(path.c_str(), pixels);
    }
    return it->second;
}

// Greedy wrapping at blanks, as the renderer's wrapped texts break.
bool TextFit::measure(const Text& text, float width, Size& needed) {
    TTF_Font* f = font(Text::fontPath(text.font), static_cast<int>(std::lround(text.size)));
    if (f == nullptr) {
        return false;
    }
    // Counts finished lines; the one still being filled is added after the loop. With width 100,
    // if "aa bb" measures 90 and "aa bb cc" 140, "cc" starts a second line and the height is two
    // line skips.
    int lines = 0;
    std::string line;
    for (const std::string& word : wordsOf(text.text)) {
        const std::string longer = line.empty() ? word : line + " " + word;
        // A word too wide for a line still gets one of its own, which is how needed.w can exceed
        // width.
        if (!line.empty() && widthOf(f, longer) > width) {
            needed.w = std::max(needed.w, widthOf(f, line));
            ++lines;
            line = word;
        } else {
            line = longer;
        }
    }
    needed.w = std::max(needed.w, widthOf(f, line));
    needed.h = static_cast<float>((lines + 1) * TTF_FontLineSkip(f));
    return true;
}

std::string TextFit::problem(const Text& text, const UIRect& rect) {
    const Vec3 scale = rect.screenScale();
    // A scale near zero would make the divisions below blow up.
    if (wordsOf(text.text).empty() || std::fabs(scale.x) < 1e-3f || std::fabs(scale.y) < 1e-3f) {
        return {};
    }
    // The renderer wraps inside the padding; only a word too long for a line can reach into it.
    const Rect box = rect.screenRect();
    // For example, a box 400 wide on screen at scale 0.5 is 800 text pixels, less 24 at each side:
    // 752.
    const float inner = box.w / std::fabs(scale.x) - 2.0f * kSidePadding;
    const float tall = box.h / std::fabs(scale.y);
    Size needed;
    if (!measure(text, inner, needed) || (needed.w <= inner && needed.h <= tall)) {
        return {};
    }
    return text.object().path() + ": the text \"" + text.text + "\" at size " + whole(text.size) + " needs " +
           whole(needed.w) + " x " + whole(needed.h) + " px; its box leaves " + whole(inner) + " x " +
           whole(tall) + " inside the padding at the sides";
}

std::vector<std::string> TextFit::problems(World& world) {
    std::vector<std::pair<Text*, UIRect*>> texts;
    for (WorldObject* root : world.roots()) {
        collectTexts(*root, texts);
    }
    std::vector<std::string> out;
    for (const auto& [text, rect] : texts) {
        if (std::string p = problem(*text, *rect); !p.empty()) {
            out.push_back(std::move(p));
        }
    }
    return out;
}

} // namespace updraft
