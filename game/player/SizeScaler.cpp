#include "game/player/SizeScaler.h"

#include "platform/media/Camera.h"
#include "platform/media/ReferenceScreen.h"
#include "platform/media/Sprite.h"
#include "platform/world/WorldObject.h"

namespace updraft {

namespace {

// The picture is the object's sprite with both sides of its size given, so its extent at scale 1 is known.
Sprite* picture(const WorldObject& object) {
    Sprite* s = object.getComponent<Sprite>();
    return s != nullptr && s->size.x > 0.0f && s->size.y > 0.0f ? s : nullptr;
}

} // namespace

void SizeScaler::checkLoaded(std::vector<std::string>& problems) const {
    if (picture(object()) == nullptr) {
        problems.push_back("needs a Sprite with a size (width and height above 0) on its object");
    }
}

void SizeScaler::onFirstFrame() {
    Resize();
}

// The window shows the reference screen letterboxed, so the view to fill is the reference screen's.
void SizeScaler::Resize() {
    Sprite* rend = picture(object());
    if (rend == nullptr) {
        return;
    }
    rend->setEnabled(true);
    object().setLocalScale({1.0f, 1.0f, 1.0f});
    const float w = rend->size.x;
    const float h = rend->size.y;
    const Camera* cam = Camera::main();
    const float v = 2.0f * (cam != nullptr ? cam->halfHeight : Camera::kDefaultHalfHeight);
    const float viewWidth = v / ReferenceScreen::kHeight * ReferenceScreen::kWidth;
    if (xEvenY) {
        const float s = v / h;
        object().setLocalScale({s, s, s});
    } else {
        object().setLocalScale({viewWidth / w, v / h, 1.0f});
    }
    if (!showRender) {
        rend->setEnabled(false);
    }
}

} // namespace updraft
