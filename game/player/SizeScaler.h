#pragma once

#include "platform/world/Component.h"

#include <string>
#include <vector>

namespace updraft {

// Fits the object's picture to the camera's view of the reference screen: stretched to fill it, or scaled
// evenly to its height.
class SizeScaler : public Component {
public:
    // Keep the picture visible after fitting; otherwise it only sizes the object.
    bool showRender = false;
    // Scale evenly to the view's height instead of stretching.
    bool xEvenY = false;

    void onFirstFrame() override;
    void checkLoaded(std::vector<std::string>& problems) const override;

    void Resize();
};

} // namespace updraft
