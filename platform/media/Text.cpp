/*
 * Builds the path of a font file from a bare font name and a folder.
 */
#include "platform/media/Text.h"

#include <cstdlib>

namespace updraft {

std::string Text::fontPath(const std::string& font) {
    if (font.empty() || font.find('/') != std::string::npos || font.find('\\') != std::string::npos ||
        font.find("..") != std::string::npos || font.find('\0') != std::string::npos) {
        return {};
    }
    const char* dir = std::getenv("UPDRAFT_FONT_DIR");
    // A variable that is set but empty counts as unset.
    const std::string folder = dir != nullptr && *dir != '\0' ? dir : kDefaultFontDir;
    return folder + "/" + font + ".ttf";
}

} // namespace updraft
