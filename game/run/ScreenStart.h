#pragma once

namespace updraft {

class Runtime;

// Starts the game at a screen. A level started directly (a tester's `--screen 3`, a runner script's
// first `load 3`) first gets what the main menu would have left running: the advertising service
// initialised with its manager, the stored music and sound choices on the mixer, and a track playing.
// So a run started there plays as a run a player reached through the menu.
bool startScreen(Runtime& runtime, int screen);

} // namespace updraft
