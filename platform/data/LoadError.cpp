/*
 * Joins a problem's parts with colons, leaving out an empty location.
 */
#include "platform/data/LoadError.h"

namespace updraft {

std::string LoadError::toString() const {
    if (location.empty()) {
        return file + ": " + message;
    }
    return file + ": " + location + ": " + message;
}

} // namespace updraft
