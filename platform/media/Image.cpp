/*
 * Works out which part of an image shows, as a polygon in the unit square. Straight fills give one
 * rectangle; a radial fill gives the centre followed by points along the square's edge.
 */
#include "platform/media/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace updraft {

namespace {

// Corners run clockwise from the top left, as seen with y down.
void quad(float x0, float y0, float x1, float y1, std::vector<Vec3>& out) {
    out.insert(out.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

// Where a ray from the centre at `degrees` (clockwise from straight up) leaves the unit square.
Vec3 edgePoint(float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float dx = std::sin(r);
    const float dy = -std::cos(r);
    // Stretches the direction until its longer component reaches 0.5: 45 degrees gives (1, 0), the
    // top right corner.
    const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + dx * t, 0.5f + dy * t};
}

void radialFan(float amount, int origin, std::vector<Vec3>& out) {
    // The double modulo also wraps negative origins: -1 becomes 3, a start at 270 degrees.
    const float start = static_cast<float>(((origin % 4) + 4) % 4) * 90.0f;
    const float end = start + amount * 360.0f;
    out.push_back({0.5f, 0.5f});
    out.push_back(edgePoint(start));
    // The square's corners sit at 45 degrees past each side's middle.
    for (float corner = std::floor((start - 45.0f) / 90.0f) * 90.0f + 135.0f; corner < end; corner += 90.0f) {
        // From the top with amount 0.5, the corners at 45 and 135 degrees fall before the end at
        // 180.
        if (corner > start) {
            out.push_back(edgePoint(corner));
        }
    }
    out.push_back(edgePoint(end));
}

} // namespace

// A method name not handled below leaves out empty.
void Image::fillFan(const std::string& method, float amount, int origin, std::vector<Vec3>& out) {
    out.clear();
    const float a = std::clamp(amount, 0.0f, 1.0f);
    if (method == "none") {
        quad(0.0f, 0.0f, 1.0f, 1.0f, out);
    } else if (a <= 0.0f) {
        return;
    } else if (method == "horizontal") {
        origin == 1 ? quad(1.0f - a, 0.0f, 1.0f, 1.0f, out) : quad(0.0f, 0.0f, a, 1.0f, out);
    } else if (method == "vertical") {
        origin == 1 ? quad(0.0f, 0.0f, 1.0f, a, out) : quad(0.0f, 1.0f - a, 1.0f, 1.0f, out);
    } else if (method == "radial") {
        radialFan(a, origin, out);
    }
}

bool Image::filledWhole() const {
    return fillMethod == "none" || fillAmount >= 1.0f;
}

} // namespace updraft
