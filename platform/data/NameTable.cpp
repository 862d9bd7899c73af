#include "platform/data/NameTable.h"

#include <functional>
#include <mutex>
#include <set>

namespace updraft {

const std::string& NameTable::intern(std::string_view name) {
    // A set's elements keep their addresses as it grows; names may be made on a loading thread.
    static std::mutex guard;
    static std::set<std::string, std::less<>> names;
    const std::lock_guard<std::mutex> lock(guard);
    auto it = names.find(name);
    if (it == names.end()) {
        it = names.emplace(name).first;
    }
    return *it;
}

} // namespace updraft
