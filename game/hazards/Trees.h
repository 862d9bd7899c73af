#pragma once

#include "platform/data/AssetRefs.h"
#include "platform/world/Component.h"

#include <vector>

namespace updraft {

class Sprite;

// Decoration: each tree picture takes a random look whenever the trees come into play.
class Trees : public Component {
public:
    std::vector<Sprite*> rends;
    std::vector<SpriteRef> sprites;

    void onActivated() override;
};

} // namespace updraft
