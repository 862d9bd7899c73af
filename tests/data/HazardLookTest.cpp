/*
 * Reads the real asset files and checks that hazards look different from collectibles and are
 * drawn above warning signs. Templates and screens are parsed as JSON and walked object by object,
 * carrying down whether a parent was a hazard. The walk gathers sprite names and sorting orders in
 * a Looks. The palette test then opens those sprites and judges their colours by hue, saturation
 * and lightness, while the sign test compares only the sorting orders.
 */
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace updraft {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kAssets = UPDRAFT_ASSET_DIR;

// Hue runs from 0 up to 360, and the other two from 0 to 1.
struct Hsl {
    float hue; // degrees
    float saturation;
    float lightness;
};

// Expects the form #rrggbb, with the pairs starting at positions 1, 3 and 5. A pair that does not
// start with a hex digit makes stoi throw.
Hsl hslOf(const std::string& hex) {
    const auto channel = [&](size_t at) {
        return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    const float r = channel(1);
    const float g = channel(3);
    const float b = channel(5);
    const float high = std::max({r, g, b});
    const float low = std::min({r, g, b});
    const float l = (high + low) / 2.0f;
    const float d = high - low;
    // A grey has no hue, and going on would divide by zero, so hue and saturation are set to 0.
    if (d <= 0.0f) {
        return {0.0f, 0.0f, l};
    }
    const float s = d / (1.0f - std::fabs(2.0f * l - 1.0f));
    float h = high == r ? std::fmod((g - b) / d, 6.0f) : high == g ? (b - r) / d + 2.0f : (r - g) / d + 4.0f;
    h *= 60.0f;
    // Reds that lean to blue come out negative and are turned once round: #e8383d gives about
    // -1.7, which becomes 358.3.
    return {h < 0.0f ? h + 360.0f : h, s, l};
}

// The collectibles' colours: blue to cyan, clearly coloured and not dark.
bool friendColour(const std::string& hex) {
    const Hsl c = hslOf(hex);
    // For example, #4fc3f7 has a hue near 199, saturation 0.91 and lightness 0.64, so it passes.
    return c.hue >= 165.0f && c.hue <= 255.0f && c.saturation >= 0.25f && c.lightness >= 0.3f &&
           c.lightness <= 0.97f;
}

// What an enemy may wear: warm hues (magenta through red and orange to yellow), dark colours, or
// neutral ones (white, greys) for eyes and highlights.
bool foeColour(const std::string& hex) {
    const Hsl c = hslOf(hex);
    const bool warm = c.hue <= 70.0f || c.hue >= 290.0f;
    // The friend test has to come first: #12a4a8 has a lightness of about 0.36 and would otherwise
    // pass as dark. Navy #1d3557, at 0.23, is too dark for a friend and counts as a foe's colour.
    // Greys have hue 0 and so pass as warm too.
    return !friendColour(hex) && (warm || c.lightness < 0.4f || c.saturation < 0.2f);
}

std::vector<std::string> svgColours(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string svg = text.str();
    // The word boundary keeps the first six digits of a longer hex number from matching. The
    // pattern is static, so it is compiled just once.
    static const std::regex colour("#[0-9a-fA-F]{6}\\b");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), colour); it != std::sregex_iterator(); ++it) {
        out.push_back(it->str());
    }
    return out;
}

// Every string in a component that names a sprite file.
void spritesIn(const json& value, std::set<std::string>& out) {
    if (value.is_string()) {
        const std::string name = value.get<std::string>();
        // Sprite names can sit in any field, so a string counts when a matching file exists. A
        // leading slash is ruled out first, since joining an absolute path would discard the
        // sprites folder. The empty check has to come before front().
        if (!name.empty() && name.front() != '/' && fs::exists(kAssets / "sprites" / (name + ".svg"))) {
            out.insert(name);
        }
    } else if (value.is_array() || value.is_object()) {
        for (const json& item : value) {
            spritesIn(item, out);
        }
    }
}

// What the asset files draw for the hazards and for the warning signs.
struct Looks {
    std::set<std::string> hazardSprites;
    std::vector<int> hazardOrders;
    std::vector<int> warningOrders;
};

void sortingOrders(const json& object, bool inHazard, Looks& looks) {
    for (const json& component : object.value("components", json::array())) {
        if (component.value("type", "") != "Sprite") {
            continue;
        }
        const int order = component.value("sortingOrder", 0);
        // The sign is tested before the hazard flag, so a sign placed inside a hazard still counts
        // as a sign.
        if (component.value("sprite", "") == "ui/warning") {
            looks.warningOrders.push_back(order);
        } else if (inHazard) {
            looks.hazardOrders.push_back(order);
        }
    }
}

void look(const json& object, bool inHazard, Looks& looks) {
    const std::string tag = object.value("tag", "");
    // The flag is passed by value: children of a hazard inherit it, while its siblings do not.
    inHazard = inHazard || tag == "Enemy" || tag == "BalloonBomb" || tag == "Boss";
    sortingOrders(object, inHazard, looks);
    if (inHazard && object.contains("components")) {
        spritesIn(object["components"], looks.hazardSprites);
    }
    // A placed template can swap in another sprite through its overrides, so these are searched as
    // well.
    if (inHazard && object.contains("overrides")) {
        spritesIn(object["overrides"], looks.hazardSprites);
    }
    for (const json& child : object.value("children", json::array())) {
        look(child, inHazard, looks);
    }
}

Looks allLooks() {
    Looks looks;
    for (const char* folder : {"templates", "screens"}) {
        for (const auto& entry : fs::directory_iterator(kAssets / folder)) {
            std::ifstream in(entry.path());
            const json file = json::parse(in);
            // A screen file holds a list of objects, while a template file is itself one object.
            if (file.contains("objects")) {
                for (const json& object : file["objects"]) {
                    look(object, false, looks);
                }
            } else {
                look(file, false, looks);
            }
        }
    }
    return looks;
}

TEST(EnemyPalette, TheColourRuleTellsFriendFromFoe) {
    for (const char* friendly : {"#4fc3f7", "#2f7fd6", "#6fc3ff", "#12a4a8", "#dff3ff"}) {
        EXPECT_TRUE(friendColour(friendly)) << friendly;
        EXPECT_FALSE(foeColour(friendly)) << friendly;
    }
    for (const char* foe :
         {"#ffffff", "#1d3557", "#e8383d", "#ff9f1c", "#4a3470", "#2f1f4d", "#5a3a1c", "#8f3b5a"}) {
        EXPECT_TRUE(foeColour(foe)) << foe;
    }
    // Violets such as #8a6fb3, with a hue near 264, lie between the friends' limit of 255 and the
    // foes' start at 290.
    for (const char* neither : {"#2fb45a", "#8a6fb3", "#c9a3ff"}) {
        EXPECT_FALSE(foeColour(neither)) << neither << ": bright green or violet is not a foe's colour";
    }
}

// Diamonds and power-ups are blue and cyan; nothing that hurts the balloon may look like them.
TEST(EnemyPalette, EveryEnemySpriteWearsWarmOrDarkColours) {
    const std::set<std::string> sprites = allLooks().hazardSprites;
    // Without a minimum, a walk that found no sprites would pass with nothing checked.
    EXPECT_GE(sprites.size(), 4u) << "the level 1 birds, bats and traffic balloons at least";
    for (const std::string& sprite : sprites) {
        for (const std::string& colour : svgColours(kAssets / "sprites" / (sprite + ".svg"))) {
            EXPECT_TRUE(foeColour(colour)) << sprite << " uses " << colour;
        }
    }
}

// A sign announces a hazard on its way; once the hazard arrives it must be seen over the sign.
TEST(WarningSigns, AreDrawnBeneathEveryHazard) {
    const Looks looks = allLooks();
    // Both lists must hold something before the end iterators of an empty one could be
    // dereferenced below.
    ASSERT_FALSE(looks.warningOrders.empty());
    ASSERT_FALSE(looks.hazardOrders.empty());
    const int highestSign = *std::max_element(looks.warningOrders.begin(), looks.warningOrders.end());
    const int lowestHazard = *std::min_element(looks.hazardOrders.begin(), looks.hazardOrders.end());
    // Equal orders fail as well, since the sign has to be strictly lower.
    EXPECT_LT(highestSign, lowestHazard);
}

} // namespace
} // namespace updraft
