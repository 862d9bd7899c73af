#pragma once

#include "platform/core/Vec3.h"

namespace updraft {

// Where the reference screen sits in a window or render target of another size: as large as fits while
// keeping its aspect, centred, with bars on the two other sides.
class Letterbox {
public:
    // A target of w x h pixels (window points for input, output pixels for drawing).
    static Letterbox fit(int w, int h);

    float x() const { return x_; }
    float y() const { return y_; }
    float width() const { return w_; }
    float height() const { return h_; }
    // Target pixels per reference pixel.
    float scale() const { return scale_; }

    Vec3 toTarget(Vec3 referencePixels) const;
    Vec3 toReference(Vec3 targetPixels) const;

private:
    float x_ = 0.0f;
    float y_ = 0.0f;
    float w_ = 0.0f;
    float h_ = 0.0f;
    float scale_ = 1.0f;
};

} // namespace updraft
