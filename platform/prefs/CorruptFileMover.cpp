/*
 * Picks a name that is free for the database and its companions alike, then renames the main file
 * first and the companions after it, stopping at the first error.
 */
#include "platform/prefs/CorruptFileMover.h"

#include <array>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace updraft {

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 3> companionSuffixes{"-wal", "-shm", "-journal"};

bool pathExists(const std::string& path) {
    std::error_code error;
    // Looks at a link itself instead of following it, so a dangling link still counts as a taken
    // name.
    return fs::exists(fs::symlink_status(path, error));
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
    return text.data();
}

// The companion names must be free too, since a POSIX rename silently replaces an existing file.
bool nameIsFree(const std::string& target) {
    if (pathExists(target)) {
        return false;
    }
    for (const char* suffix : companionSuffixes) {
        if (pathExists(target + suffix)) {
            return false;
        }
    }
    return true;
}

// A second damaged file within the same second gets a counter rather than overwriting the first.
std::string freeTarget(const std::string& path, std::string_view label) {
    const std::string base = path + "." + std::string(label) + "-" + utcStamp();
    std::string target = base;
    // The first name has no number; the next tries end in -2, -3 and so on.
    for (int counter = 2; !nameIsFree(target); ++counter) {
        target = base + "-" + std::to_string(counter);
    }
    return target;
}

std::string rename(const std::string& from, const std::string& to) {
    std::error_code error;
    fs::rename(from, to, error);
    return error ? "could not rename '" + from + "' to '" + to + "': " + error.message() : std::string();
}

} // namespace

CorruptFileMover::Result CorruptFileMover::moveAside(const std::string& path, std::string_view label) {
    Result result{freeTarget(path, label), {}};
    result.error = rename(path, result.target);
    for (const char* suffix : companionSuffixes) {
        // If the main file could not be moved, its companions stay beside it.
        if (result.error.empty() && pathExists(path + suffix)) {
            result.error = rename(path + suffix, result.target + suffix);
        }
    }
    return result;
}

} // namespace updraft
