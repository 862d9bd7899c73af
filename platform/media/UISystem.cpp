/*
 * Brings clicks from two sources, the pointer and queueClick, to the buttons once per onInput. A
 * press stores its button in pressed_, and the release clicks it only if the pointer is still over
 * that button. The pointers in queued_, firing_ and pressed_ are not owned, so forget has to be
 * called before a button is destroyed. Each system also enters itself in a shared list, whose last
 * entry is the current one.
 */
#include "platform/media/UISystem.h"

#include "platform/media/Button.h"
#include "platform/media/UIRect.h"
#include "platform/world/Input.h"
#include "platform/world/World.h"
#include "platform/world/WorldObject.h"

#include <algorithm>

namespace updraft {

namespace {

void findTopmost(const WorldObject& o, Vec3 at, Button*& found) {
    if (!o.activeInHierarchy()) {
        return;
    }
    auto* button = o.getComponent<Button>();
    auto* rect = o.getComponent<UIRect>();
    if (button != nullptr && rect != nullptr && button->isLive() && rect->screenRect().contains(at.x, at.y)) {
        found = button;
    }
    for (const WorldObject* child : o.children()) {
        findTopmost(*child, at, found);
    }
}

bool over(const Button& b, Vec3 at) {
    const auto* rect = b.object().getComponent<UIRect>();
    return rect != nullptr && rect->screenRect().contains(at.x, at.y);
}

// Every system that exists, oldest first; they may go away in any order.
std::vector<UISystem*>& systems() {
    static std::vector<UISystem*> all;
    return all;
}

} // namespace

UISystem::UISystem() {
    systems().push_back(this);
}

UISystem::~UISystem() {
    auto& all = systems();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

UISystem* UISystem::current() {
    return systems().empty() ? nullptr : systems().back();
}

Button* UISystem::buttonAt(World& world, Vec3 referencePixels) {
    Button* found = nullptr;
    for (const WorldObject* root : world.roots()) {
        findTopmost(*root, referencePixels, found);
    }
    return found;
}

void UISystem::onInput(World& world) {
    fireQueued();
    overUI_ = false;
    // Queued clicks have already fired by now, so they work on frames driven by keys too.
    if (Input::fromKeys()) {
        return;
    }
    const Vec3 at = Input::pointerPosition();
    if (Input::pointerDown()) {
        press(world, at);
    }
    if (Input::pointerUp()) {
        release(at);
    }
    if (pressed_ != nullptr && Input::pointerHeld()) {
        overUI_ = true;
    }
}

void UISystem::press(World& world, Vec3 at) {
    pressed_ = buttonAt(world, at);
    overUI_ = pressed_ != nullptr;
}

void UISystem::release(Vec3 at) {
    Button* b = pressed_;
    // Cleared before the click, so pressed_ is already null while the click runs.
    pressed_ = nullptr;
    if (b != nullptr && b->isLive() && b->interactable && over(*b, at)) {
        b->click();
    }
}

void UISystem::fireQueued() {
    // The swap takes out this frame's batch, so a click queued by one of these clicks waits for
    // the next call instead of lengthening the loop.
    firing_.swap(queued_);
    queued_.clear();
    // forget() clears entries of buttons that a click before them turned off.
    for (size_t n = 0; n < firing_.size(); ++n) {
        Button* b = firing_[n];
        if (b != nullptr && b->isLive() && b->interactable) {
            b->click();
        }
    }
    firing_.clear();
}

void UISystem::queueClick(Button& b) {
    if (b.isLive()) {
        queued_.push_back(&b);
    }
}

void UISystem::forget(const Button& b) {
    queued_.erase(std::remove(queued_.begin(), queued_.end(), &b), queued_.end());
    // Nulled, not erased: fireQueued may be walking firing_ by index, and erasing would shift the
    // entries and skip one.
    std::replace(firing_.begin(), firing_.end(), const_cast<Button*>(&b), static_cast<Button*>(nullptr));
    if (pressed_ == &b) {
        pressed_ = nullptr;
    }
}

} // namespace updraft
