/*
 * Converts points between the reference screen and a target with one scale for both axes, so
 * shapes keep their proportions, and an offset for the bars.
 */
#include "platform/sdl/Letterbox.h"

#include "platform/media/ReferenceScreen.h"

#include <algorithm>

namespace updraft {

Letterbox Letterbox::fit(int w, int h) {
    Letterbox box;
    // A size of 0 counts as 1, which keeps scale_ above zero for the division in toReference().
    const float tw = static_cast<float>(std::max(w, 1));
    const float th = static_cast<float>(std::max(h, 1));
    box.scale_ = std::min(tw / ReferenceScreen::kWidth, th / ReferenceScreen::kHeight);
    box.w_ = ReferenceScreen::kWidth * box.scale_;
    box.h_ = ReferenceScreen::kHeight * box.scale_;
    box.x_ = (tw - box.w_) * 0.5f;
    box.y_ = (th - box.h_) * 0.5f;
    return box;
}

Vec3 Letterbox::toTarget(Vec3 p) const {
    return {x_ + p.x * scale_, y_ + p.y * scale_, 0.0f};
}

Vec3 Letterbox::toReference(Vec3 p) const {
    return {(p.x - x_) / scale_, (p.y - y_) / scale_, 0.0f};
}

} // namespace updraft
