#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace updraft {

class Text;
class UIRect;
class World;

// Measures texts as the renderer draws them (in their font, wrapped inside their box's side padding) and
// tells which do not fit their box: a word wider than a line, or more lines than the box is tall.
class TextFit {
public:
    // Reference pixels kept clear between a text and the sides of its box. Above and below, the font's
    // own line spacing (about an eighth of its size beyond the letters) is the padding, so the lines
    // must not be taller than the box.
    static constexpr float kSidePadding = 24.0f;

    TextFit();
    TextFit(const TextFit&) = delete;
    TextFit& operator=(const TextFit&) = delete;
    ~TextFit();

    // One line per text that does not fit: its object's path, the text, what it needs and what it has.
    // Texts with no box, no characters or a font that cannot be opened are left to the renderer.
    std::vector<std::string> problems(World& world);

private:
    struct Size {
        float w = 0.0f;
        float h = 0.0f;
    };

    TTF_Font* font(const std::string& path, int pixels);
    // The lines the text wraps into at `width`, and the widest of them.
    bool measure(const Text& text, float width, Size& needed);
    std::string problem(const Text& text, const UIRect& rect);

    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    bool startedTtf_ = false;
};

} // namespace updraft
