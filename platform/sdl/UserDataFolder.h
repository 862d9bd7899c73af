#pragma once

#include <string>

namespace updraft {

// The folder the windowed game keeps the player's files in, ending in '/': SDL's per-user folder for
// the app (created when missing). Without one, updraft/ in XDG_DATA_HOME or ~/.local/share, and the
// working folder as a last resort. Problems are reported on stderr.
std::string userDataFolder();

} // namespace updraft
