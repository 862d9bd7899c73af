#pragma once

namespace updraft {

// Adds every sound and music clip of the game under its name. The samples are made only when a backend
// first needs them, so start-up and headless runs stay fast.
void registerGameClips();

} // namespace updraft
