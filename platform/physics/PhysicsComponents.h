#pragma once

namespace updraft {

class Registry;

// Registers the trigger areas: "CircleArea", "BoxArea" and "CapsuleArea".
void registerPhysicsComponents(Registry& registry);

} // namespace updraft
