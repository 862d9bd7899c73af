#pragma once

#include <string>

namespace updraft {

// Moves a damaged database out of the way, never deleting it, so that a fresh one can start at its
// path while the old bytes stay available for a look or a rescue.
class CorruptFileMover {
public:
    struct Result {
        std::string target; // where the file went, when it was moved
        std::string error;  // why it could not be moved; empty on success
    };

    // Renames `path` to `<path>.corrupt-<UTC timestamp>` and its -wal, -shm and -journal files to the
    // same name plus their suffix, which keeps the set openable together.
    static Result moveAside(const std::string& path);
};

} // namespace updraft
