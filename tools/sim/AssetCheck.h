#pragma once

#include <ostream>
#include <string>

namespace updraft::sim {

// `--check-assets`: loads every template and screen of the asset folder. Prints every problem to `err`,
// one a line, and returns 1 when there is any; otherwise prints "assets ok: N screens, M templates" to
// `out` and returns 0.
int checkAssets(const std::string& assetDir, std::ostream& out, std::ostream& err);

} // namespace updraft::sim
