#pragma once

#include "platform/data/AssetRefs.h"
#include "platform/world/Component.h"
#include "platform/world/SingleInstance.h"

#include <string>
#include <vector>

namespace updraft {

class Animator;
class Image;

// The cloud curtain that covers a screen change; its clouds take the colour theme of the selected level.
class Fader : public Component, public SingleInstance<Fader> {
public:
    std::vector<Image*> clouds;
    // One cloud look per colour theme, indexed by the selected level.
    std::vector<SpriteRef> sprites;
    Animator* anim = nullptr;
    int colorNum = 0;
    // On level screens the clouds keep the look the screen gives them.
    bool inLvl = false;
    // False once a screen change has begun.
    bool canPause = true;

    void onCreated() override;
    void onFirstFrame() override;
    void checkLoaded(std::vector<std::string>& problems) const override;

    void FadeIn();
    void FaderColorSet();

private:
    void ShowLook(int look);
};

} // namespace updraft
