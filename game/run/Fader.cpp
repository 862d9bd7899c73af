#include "game/run/Fader.h"

#include "game/run/PrefKeys.h"
#include "platform/media/Animator.h"
#include "platform/media/Image.h"
#include "platform/prefs/PrefStore.h"

#include <algorithm>

namespace updraft {

namespace {

// The look of the curtain before the tutorial has ever been entered.
constexpr int kFirstStartLook = 2;
// One look per selectable level.
constexpr size_t kLooks = 6;

} // namespace

// The look is set at once as well as on the first frame, so the curtain that opens over a new screen is
// never drawn in the template's look for the frame before.
void Fader::onCreated() {
    registerInstance();
    if (!inLvl) {
        FaderColorSet();
    }
}

// A level screen's clouds keep their own look; elsewhere every selectable level needs one.
void Fader::checkLoaded(std::vector<std::string>& problems) const {
    if (anim == nullptr) {
        problems.push_back("anim (the curtain with its state \"FadeIn\") is required");
    }
    if (clouds.empty() || std::find(clouds.begin(), clouds.end(), nullptr) != clouds.end()) {
        problems.push_back("clouds needs at least one cloud image");
    }
    if (!inLvl && sprites.size() < kLooks) {
        problems.push_back("sprites needs a cloud look for each of the levels 0 .. 5");
    }
}

void Fader::onFirstFrame() {
    if (!inLvl) {
        FaderColorSet();
    }
}

void Fader::FaderColorSet() {
    ShowLook(PrefStore::current().getInt(PrefKeys::Lvl));
}

void Fader::FadeIn() {
    if (!inLvl) {
        PrefStore& prefs = PrefStore::current();
        ShowLook(prefs.hasKey(PrefKeys::FirstStart) ? prefs.getInt(PrefKeys::Lvl) : kFirstStartLook);
    }
    if (anim != nullptr) {
        anim->Play("FadeIn");
    }
    canPause = false;
}

// A look beyond the table (a damaged save) leaves the clouds as they are.
void Fader::ShowLook(int look) {
    colorNum = look;
    if (look < 0 || look >= static_cast<int>(sprites.size())) {
        return;
    }
    for (Image* cloud : clouds) {
        if (cloud != nullptr) {
            cloud->sprite = sprites[static_cast<size_t>(look)];
        }
    }
}

} // namespace updraft
