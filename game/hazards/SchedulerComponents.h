#pragma once

namespace updraft {

class Registry;

// Registers the attack scheduler and the difficulty ramp with their fields and operations.
void registerSchedulerComponents(Registry& registry);

} // namespace updraft
