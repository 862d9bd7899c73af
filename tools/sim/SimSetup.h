#pragma once

namespace updraft::sim {

// What the app does before it loads anything: every component class of the platform and the game is
// registered, and the built-in sound clips are made. Safe to call again.
void registerComponentsAndClips();

// The runner needs no display and no sound card: unless the environment says otherwise, SDL gets its
// dummy video and audio drivers. Call before SDL starts.
void useDummyDrivers();

} // namespace updraft::sim
