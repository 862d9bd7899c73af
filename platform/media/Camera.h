#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vec3.h"
#include "platform/world/Component.h"

namespace updraft {

// An orthographic view centred on its object: halfHeight world units above and below the centre fill the
// reference screen's height. Screen positions are reference pixels, origin top left, y down.
class Camera : public Component {
public:
    static constexpr float kDefaultHalfHeight = 5.0f;

    float halfHeight = kDefaultHalfHeight;
    Color background{0.53f, 0.78f, 0.95f, 1.0f};

    ~Camera() override;

    void onActivated() override;
    void onDeactivated() override;

    // The live camera that was made first, or null.
    static Camera* main();

    Vec3 screenToWorld(Vec3 referencePixels) const;
    Vec3 worldToScreen(Vec3 world) const;
    // Reference pixels per world unit.
    float pixelsPerUnit() const { return pixelsPerUnit(halfHeight); }

    // Through the main camera, or a default one at the origin when there is none.
    static Vec3 mainScreenToWorld(Vec3 referencePixels);
    static Vec3 mainWorldToScreen(Vec3 world);

    static Vec3 screenToWorld(Vec3 referencePixels, Vec3 centre, float halfHeight);
    static Vec3 worldToScreen(Vec3 world, Vec3 centre, float halfHeight);
    static float pixelsPerUnit(float halfHeight);

private:
    void forget();
};

} // namespace updraft
