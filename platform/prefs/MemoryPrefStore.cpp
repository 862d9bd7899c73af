/*
 * Keeps preferences in a map in memory, each key holding one value together with its type. The
 * typed getters share get() and the setters share set().
 */
#include "platform/prefs/MemoryPrefStore.h"

namespace updraft {

template <typename T>
T MemoryPrefStore::get(const std::string& key, T defaultValue) const {
    const auto found = values_.find(std::string_view(key));
    if (found == values_.end()) {
        return defaultValue;
    }
    // Yields null when the key holds another type: after setInt(key, 3), getFloat(key, 1.0f)
    // returns 1.0, with no conversion.
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

int MemoryPrefStore::getInt(const std::string& key, int defaultValue) {
    return get(key, defaultValue);
}

void MemoryPrefStore::setInt(const std::string& key, int value) {
    set(key, value);
}

float MemoryPrefStore::getFloat(const std::string& key, float defaultValue) {
    return get(key, defaultValue);
}

void MemoryPrefStore::setFloat(const std::string& key, float value) {
    set(key, value);
}

void MemoryPrefStore::set(const std::string& key, PrefValue value) {
    const auto found = values_.find(std::string_view(key));
    if (found != values_.end()) {
        // Replaces the type along with the value, so the last setter decides which getter finds
        // it.
        found->second = value;
        return;
    }
    values_.emplace(std::string_view(key), value);
}

bool MemoryPrefStore::hasKey(const std::string& key) {
    return values_.contains(std::string_view(key));
}

void MemoryPrefStore::deleteAll() {
    values_.clear();
}

} // namespace updraft
