/*
 * Works out a sprite's width and height in world units from its SVG's pixels and the size field.
 */
#include "platform/media/Sprite.h"

namespace updraft {

Vec3 Sprite::worldSize(float svgWidth, float svgHeight) const {
    const Vec3 natural{svgWidth / kSvgPixelsPerUnit, svgHeight / kSvgPixelsPerUnit, 0.0f};
    if (size.x == 0.0f && size.y == 0.0f) {
        return natural;
    }
    // One side given: the other keeps the SVG's aspect.
    if (size.x == 0.0f && natural.y > 0.0f) {
        // An SVG of 200 by 100 with size (0, 3) gets 3 * 2 / 1 = 6 wide.
        return {size.y * natural.x / natural.y, size.y, 0.0f};
    }
    if (size.y == 0.0f && natural.x > 0.0f) {
        return {size.x, size.x * natural.y / natural.x, 0.0f};
    }
    return {size.x, size.y, 0.0f};
}

} // namespace updraft
