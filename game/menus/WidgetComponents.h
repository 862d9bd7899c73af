#pragma once

namespace updraft {

class Registry;

// Registers the menu's diamond payouts and small widgets with their fields and operations.
void registerWidgetComponents(Registry& registry);

} // namespace updraft
