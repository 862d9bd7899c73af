/*
 * Runs the opening screen as two routines. Reveal swaps each letter for its animated one, with a
 * wait between, then starts CloseCurtain, which fades and loads the next screen; a tap in onFrame
 * stops Reveal and goes to CloseCurtain at once. CloseCurtain sets closing_, which keeps later
 * taps from starting it again. Stored preferences decide both the tint and the screen to load.
 */
#include "game/presentation/SplashReveal.h"

#include "game/run/Fader.h"
#include "game/run/PrefKeys.h"
#include "platform/media/SoundSource.h"
#include "platform/media/Sprite.h"
#include "platform/prefs/PrefStore.h"
#include "platform/world/Input.h"
#include "platform/world/Time.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <algorithm>

namespace updraft {

namespace {

constexpr int kFrameRate = 60;
constexpr size_t kTints = 6;
constexpr size_t kFirstStartTint = 2;
// The third letter comes in without the sound.
constexpr size_t kSilentLetter = 2;
constexpr int kMenuScreen = 1;
constexpr int kTutorialScreen = 9;

} // namespace

void SplashReveal::onCreated() {
    Time::setTargetFrameRate(kFrameRate);
    // Replaces any rend from the level data with the Sprite on this object; Tint skips it when
    // there is none.
    rend = object().getComponent<Sprite>();
}

void SplashReveal::checkLoaded(std::vector<std::string>& problems) const {
    if (colors.size() != kTints) {
        problems.push_back("colors needs " + std::to_string(kTints) + " tints, one per level, has " +
                           std::to_string(colors.size()));
    }
    // Reveal indexes anims by the position in letters, so both must have the same length.
    if (letters.size() != anims.size()) {
        problems.push_back("anims needs one animated letter per letter: " + std::to_string(letters.size()) +
                           " letters, " + std::to_string(anims.size()) + " animated");
    }
    // Tint writes to each entry, so a null one has to be reported here.
    if (std::find(otherRends.begin(), otherRends.end(), nullptr) != otherRends.end()) {
        problems.push_back("otherRends has an empty entry");
    }
}

void SplashReveal::onFirstFrame() {
    PrefStore::current().setInt(PrefKeys::Engine, 1);
    SetSplashColor();
    reveal_ = startRoutine(Reveal());
}

void SplashReveal::onFrame() {
    if (Input::pointerDown() && !closing_) {
        // Reveal is stopped first; left running, it would start a second curtain after its last
        // letter.
        stopRoutine(reveal_);
        startRoutine(CloseCurtain());
    }
}

// A stored level outside the table tints with the nearest theme.
void SplashReveal::SetSplashColor() {
    PrefStore& prefs = PrefStore::current();
    size_t tint = kFirstStartTint;
    if (prefs.hasKey(PrefKeys::FirstStart)) {
        // Levels 0 to 5 pick their own tint; a stored 9 becomes 5 and -1 becomes 0.
        tint = static_cast<size_t>(std::clamp(prefs.getInt(PrefKeys::Lvl), 0, static_cast<int>(kTints) - 1));
    }
    if (tint < colors.size()) {
        Tint(colors[tint]);
    }
}

void SplashReveal::Tint(Color color) {
    if (rend != nullptr) {
        rend->color = color;
    }
    for (Sprite* other : otherRends) {
        other->color = color;
    }
}

Routine SplashReveal::Reveal() {
    co_await wait(myWait);
    for (size_t i = 0; i < letters.size(); ++i) {
        setActive(letters[i], false);
        setActive(anims[i], true);
        if (i != kSilentLetter && sfx != nullptr) {
            sfx->Play();
        }
        co_await wait(myWait);
    }
    // The curtain starts after as many waits as there are letters, plus two: three letters with
    // myWait at 1 start it at 5 seconds, and the next screen loads at 6.
    co_await wait(myWait);
    startRoutine(CloseCurtain());
}

// The menu follows once the tutorial was started; before that the tutorial, while the game has one.
Routine SplashReveal::CloseCurtain() {
    closing_ = true;
    Fader::instance->FadeIn();
    co_await wait(myWait);
    const bool firstStart = !PrefStore::current().hasKey(PrefKeys::FirstStart);
    world().loadScreen(firstStart && world().screenExists(kTutorialScreen) ? kTutorialScreen : kMenuScreen);
}

} // namespace updraft
