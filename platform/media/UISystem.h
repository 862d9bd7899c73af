#pragma once

#include "platform/core/Vec3.h"
#include "platform/world/WorldSystem.h"

#include <vector>

namespace updraft {

class Button;
class WorldObject;

// Turns the frame's pointer input into button clicks, at the input step of the frame. The topmost
// button under the pointer (the last one in hierarchy pre-order) takes a press, even when it is not
// interactable, so a greyed button never lets a press through to one below it.
class UISystem : public WorldSystem {
public:
    UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;
    ~UISystem() override;

    // The system made last that still exists.
    static UISystem* current();

    void onInput(World& world) override;

    // A click on b in the next frame's input step, as if it was pressed and released over it (it fires
    // only if b is then still live and interactable).
    void queueClick(Button& b);
    // The pointer went down on a button this frame, or is held on the button it went down on.
    bool pointerOverUI() const { return overUI_; }
    const Button* pressedButton() const { return pressed_; }
    // Drops every reference to b (it is going away or turning off).
    void forget(const Button& b);

    // The topmost live button whose rect holds the point (reference pixels), or null.
    static Button* buttonAt(World& world, Vec3 referencePixels);

private:
    void fireQueued();
    void press(World& world, Vec3 at);
    void release(Vec3 at);

    std::vector<Button*> queued_;
    std::vector<Button*> firing_;
    Button* pressed_ = nullptr;
    bool overUI_ = false;
};

} // namespace updraft
