#pragma once

#include <string>
#include <string_view>

namespace updraft {

// Moves a damaged database out of the way, never deleting it, so that a fresh one can start at its
// path while the old bytes stay available for a look or a rescue.
class CorruptFileMover {
public:
    struct Result {
        std::string target; // where the file went, when it was moved
        std::string error;  // why it could not be moved; empty on success
    };

    // Renames `path` to `<path>.<label>-<UTC timestamp>` and its -wal, -shm and -journal files to the
    // same name plus their suffix, which keeps the set openable together. `label` is fixed text of the
    // caller, never outside input.
    static Result moveAside(const std::string& path, std::string_view label = "corrupt");
};

} // namespace updraft
