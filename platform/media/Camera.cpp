/*
 * Converts between reference pixels and world units, and tracks which cameras are live. Activation
 * puts a camera in a shared list ordered by serial number, and deactivation or destruction takes
 * it out; main returns the front of that list. The member conversions pass their object's position
 * and halfHeight to the static ones, which do the arithmetic.
 */
#include "platform/media/Camera.h"

#include "platform/media/ReferenceScreen.h"
#include "platform/world/WorldObject.h"

#include <algorithm>
#include <vector>

namespace updraft {

namespace {

// Live cameras in creation order, so "the main camera" does not change when another one comes and goes.
std::vector<Camera*>& liveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

} // namespace

Camera::~Camera() {
    forget();
}

void Camera::onActivated() {
    auto& cameras = liveCameras();
    // A repeated activation must not list the camera twice.
    if (std::find(cameras.begin(), cameras.end(), this) != cameras.end()) {
        return;
    }
    // Inserts before the first higher serial number: 5 goes between 3 and 7, even if it was
    // activated last.
    auto at = std::find_if(cameras.begin(), cameras.end(),
                           [this](const Camera* c) { return c->serialNumber() > serialNumber(); });
    cameras.insert(at, this);
}

void Camera::onDeactivated() {
    forget();
}

// Does nothing when the camera is not listed, so destruction after deactivation is harmless.
// Without it the list would keep a dangling pointer.
void Camera::forget() {
    auto& cameras = liveCameras();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

Camera* Camera::main() {
    const auto& cameras = liveCameras();
    return cameras.empty() ? nullptr : cameras.front();
}

Vec3 Camera::screenToWorld(Vec3 referencePixels) const {
    return screenToWorld(referencePixels, object().position(), halfHeight);
}

Vec3 Camera::worldToScreen(Vec3 world) const {
    return worldToScreen(world, object().position(), halfHeight);
}

Vec3 Camera::mainScreenToWorld(Vec3 referencePixels) {
    const Camera* cam = main();
    return cam != nullptr ? cam->screenToWorld(referencePixels)
                          : screenToWorld(referencePixels, {}, kDefaultHalfHeight);
}

Vec3 Camera::mainWorldToScreen(Vec3 world) {
    const Camera* cam = main();
    return cam != nullptr ? cam->worldToScreen(world) : worldToScreen(world, {}, kDefaultHalfHeight);
}

float Camera::pixelsPerUnit(float halfHeight) {
    // A camera with no height would divide by zero; it shows one unit instead.
    const float h = halfHeight > 1e-4f ? halfHeight : 0.5f;
    // A halfHeight of 5 spreads the screen height over 10 units.
    return ReferenceScreen::kHeight / (2.0f * h);
}

Vec3 Camera::screenToWorld(Vec3 referencePixels, Vec3 centre, float halfHeight) {
    const float ppu = pixelsPerUnit(halfHeight);
    // Screen y runs down and world y up, hence the minus. With halfHeight 5 and the centre at the
    // origin, the top edge gives y = 5.
    return {centre.x + (referencePixels.x - ReferenceScreen::kWidth * 0.5f) / ppu,
            centre.y - (referencePixels.y - ReferenceScreen::kHeight * 0.5f) / ppu, 0.0f};
}

Vec3 Camera::worldToScreen(Vec3 world, Vec3 centre, float halfHeight) {
    const float ppu = pixelsPerUnit(halfHeight);
    return {ReferenceScreen::kWidth * 0.5f + (world.x - centre.x) * ppu,
            ReferenceScreen::kHeight * 0.5f - (world.y - centre.y) * ppu, 0.0f};
}

} // namespace updraft
