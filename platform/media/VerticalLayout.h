#pragma once

#include "platform/world/Component.h"

namespace updraft {

class UIRect;

// Stacks the active children of its widget from the top down, centred, `spacing` reference pixels
// apart, so that a menu whose buttons come and go shows no gaps. With `fitHeight` the widget's own
// height follows its content plus `padding` above and below. Children keep their x; their y is
// set from their unscaled height, so a button's press animation does not move its neighbours.
class VerticalLayout : public Component {
public:
    float spacing = 40.0f;
    float padding = 60.0f;
    bool fitHeight = false;

    void onActivated() override { Arrange(); }
    void onFrame() override { Arrange(); }

    void Arrange();

private:
    float contentHeight() const;
};

} // namespace updraft
