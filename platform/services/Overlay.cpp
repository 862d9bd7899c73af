/*
 * Keeps a screen's items and button actions and turns a press and release over the same button
 * into a call. items_ and actions_ grow in step, so one index serves both, and pressed_ carries
 * that index from pointerDown to pointerUp.
 */
#include "platform/services/Overlay.h"

#include <utility>

namespace updraft {

namespace {
// Shared by all overlays; the first show() gets 1, so 0 means never shown.
std::uint64_t lastStackOrder = 0;
}

void Overlay::clear() {
    items_.clear();
    actions_.clear();
    // The remembered index would otherwise point into the new items.
    pressed_.reset();
}

std::size_t Overlay::add(OverlayItem item) {
    item.isButton = false;
    items_.push_back(std::move(item));
    actions_.emplace_back();
    return items_.size() - 1;
}

std::size_t Overlay::addButton(OverlayItem item, std::function<void()> onClick) {
    item.isButton = true;
    items_.push_back(std::move(item));
    actions_.push_back(std::move(onClick));
    return items_.size() - 1;
}

void Overlay::setText(std::size_t index, std::string text) {
    if (index < items_.size()) {
        items_[index].text = std::move(text);
    }
}

void Overlay::show() {
    visible_ = true;
    stackOrder_ = ++lastStackOrder;
}

void Overlay::hide() {
    visible_ = false;
    pressed_.reset();
}

bool Overlay::pointerDown(float x, float y) {
    if (!visible_) {
        return false;
    }
    pressed_ = buttonAt(x, y);
    return true;
}

bool Overlay::pointerUp(float x, float y) {
    if (!visible_) {
        return false;
    }
    // Forgets the press before the action runs, so one press fires at most once.
    const auto pressed = std::exchange(pressed_, std::nullopt);
    if (pressed && buttonAt(x, y) == pressed) {
        // A copy, because the action may rebuild this overlay and so destroy the stored one.
        const auto action = actions_[*pressed];
        if (action) {
            action();
        }
    }
    return true;
}

std::optional<std::size_t> Overlay::buttonAt(float x, float y) const {
    // Searches backwards, so the button added last wins where two overlap.
    for (std::size_t i = items_.size(); i-- > 0;) {
        if (items_[i].isButton && items_[i].rect.contains(x, y)) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace updraft
