#pragma once

#include "platform/prefs/PrefStore.h"

#include <string>
#include <unordered_map>
#include <variant>

namespace updraft {

using PrefValue = std::variant<int, float>;

// Keeps the values for as long as the object lives; also the read cache of the SQLite store.
class MemoryPrefStore : public PrefStore {
public:
    int getInt(const std::string& key, int defaultValue = 0) override;
    void setInt(const std::string& key, int value) override;
    float getFloat(const std::string& key, float defaultValue = 0.0f) override;
    void setFloat(const std::string& key, float value) override;
    bool hasKey(const std::string& key) override;
    void deleteAll() override;

private:
    template <typename T>
    T get(const std::string& key, T defaultValue) const;

    std::unordered_map<std::string, PrefValue> values_;
};

} // namespace updraft
