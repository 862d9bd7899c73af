#pragma once

#include "platform/services/OverlayItem.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace updraft {

// A full-screen service screen (a video, a leaderboard, a prompt) described as plain items, so any
// backend can draw it. While visible it is modal: it takes every pointer event, and a button fires when
// it is pressed and released over it.
class Overlay {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 2340.0f;

    void clear();
    std::size_t add(OverlayItem item);
    std::size_t addButton(OverlayItem item, std::function<void()> onClick);
    void setText(std::size_t index, std::string text);
    const std::vector<OverlayItem>& items() const { return items_; }

    // Showing an overlay (again) puts it on top of the others.
    void show();
    void hide();
    bool visible() const { return visible_; }
    std::uint64_t stackOrder() const { return stackOrder_; }

    bool pointerDown(float x, float y);
    bool pointerUp(float x, float y);

private:
    std::optional<std::size_t> buttonAt(float x, float y) const;

    std::vector<OverlayItem> items_;
    std::vector<std::function<void()>> actions_; // one per item, empty for items that are no button
    bool visible_ = false;
    std::uint64_t stackOrder_ = 0;
    std::optional<std::size_t> pressed_;
};

} // namespace updraft
