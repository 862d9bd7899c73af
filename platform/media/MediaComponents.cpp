/*
 * Registers the visual and layout components under the names data uses, each with its loadable
 * fields. Two go further: Button adds a value computed on each read, and VerticalLayout adds an
 * operation. The ranges of numeric fields are not stated here; the code that uses a value deals
 * with odd ones.
 */
#include "platform/media/MediaComponents.h"

#include "platform/data/Registry.h"
#include "platform/media/Button.h"
#include "platform/media/Camera.h"
#include "platform/media/ChoiceStringField.h"
#include "platform/media/Image.h"
#include "platform/media/Sprite.h"
#include "platform/media/Text.h"
#include "platform/media/UIRect.h"
#include "platform/media/VerticalLayout.h"

namespace updraft {

namespace {

// Asks the button, which compares itself with the one UISystem holds as pressed, so there is no
// stored flag to load.
Value buttonPressed(const Button& b) {
    return Value::of(b.pressed());
}

} // namespace

void registerMediaComponents(Registry& r) {
    // Camera::pixelsPerUnit copes with a halfHeight of zero or less.
    r.add<Camera>("Camera").field("halfHeight", &Camera::halfHeight).field("background", &Camera::background);
    r.add<Sprite>("Sprite")
        .field("sprite", &Sprite::sprite)
        .field("color", &Sprite::color)
        .field("flipX", &Sprite::flipX)
        .field("flipY", &Sprite::flipY)
        .field("sortingOrder", &Sprite::sortingOrder)
        .field("size", &Sprite::size);
    r.add<UIRect>("UIRect")
        .field("anchorMin", &UIRect::anchorMin)
        .field("anchorMax", &UIRect::anchorMax)
        .field("pivot", &UIRect::pivot)
        .field("size", &UIRect::size);
    r.add<Text>("Text")
        .field("text", &Text::text)
        .field("font", &Text::font)
        .field("size", &Text::size)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment);
    // fillMethod accepts only the names in FillMethods. Image::fillFan clamps fillAmount to 0 .. 1
    // and wraps fillOrigin for radial fills.
    r.add<Image>("Image")
        .field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount)
        .field("fillOrigin", &Image::fillOrigin)
        .field("preserveAspect", &Image::preserveAspect);
    // The order of onClick is the order in which click calls the bindings.
    r.add<Button>("Button")
        .field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .computed("pressed", &buttonPressed);
    r.add<VerticalLayout>("VerticalLayout")
        .field("spacing", &VerticalLayout::spacing)
        .field("padding", &VerticalLayout::padding)
        .field("fitHeight", &VerticalLayout::fitHeight)
        .op("Arrange", &VerticalLayout::Arrange);
}

} // namespace updraft
