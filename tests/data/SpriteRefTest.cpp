#include "platform/data/AssetRefs.h"

#include <gtest/gtest.h>

#include <string>

namespace updraft {
namespace {

// Sprite names are kept once and shared; a reference made from the same text, however it was spelled
// out, is the same reference, and an empty name is no sprite at all.
TEST(SpriteRef, SameNamesShareOneCopyAndEmptyNamesAreNoSprite) {
    const std::string built = std::string("hazards/birds/") + "bird-red-wing-up";
    const SpriteRef a{"hazards/birds/bird-red-wing-up"};
    const SpriteRef b{built};
    EXPECT_EQ(a, b);
    EXPECT_EQ(&a.name(), &b.name());
    EXPECT_EQ(a.name(), built);
    EXPECT_TRUE(a);

    const SpriteRef other{"hazards/birds/bird-red-wing-dn"};
    EXPECT_NE(a, other);
    EXPECT_EQ(other.name(), "hazards/birds/bird-red-wing-dn");

    EXPECT_FALSE(SpriteRef{});
    EXPECT_FALSE(SpriteRef{""});
    EXPECT_EQ(SpriteRef{""}, SpriteRef{});
    EXPECT_EQ(SpriteRef{}.name(), "");
}

} // namespace
} // namespace updraft
