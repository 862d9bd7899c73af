#pragma once

namespace updraft {

class Registry;

// Registers Camera, Sprite, UIRect, Text, Image and Button with their fields.
void registerMediaComponents(Registry& registry);

} // namespace updraft
