#pragma once

#include "platform/prefs/PrefStore.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace updraft {

using PrefValue = std::variant<int, float>;

// Keeps the values for as long as the object lives; also the read cache of the SQLite store. Keys and
// their entries live in room set aside with the store, so the first write of a key during play does not
// reach the heap; a store with more keys than fit there takes the rest from the heap.
class MemoryPrefStore : public PrefStore {
public:
    static constexpr size_t kRoomBytes = 16 * 1024;

    int getInt(const std::string& key, int defaultValue = 0) override;
    void setInt(const std::string& key, int value) override;
    float getFloat(const std::string& key, float defaultValue = 0.0f) override;
    void setFloat(const std::string& key, float value) override;
    bool hasKey(const std::string& key) override;
    void deleteAll() override;

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    template <typename T>
    T get(const std::string& key, T defaultValue) const;
    void set(const std::string& key, PrefValue value);

    alignas(std::max_align_t) std::array<std::byte, kRoomBytes> room_;
    std::pmr::monotonic_buffer_resource arena_{room_.data(), room_.size()};
    // Gives entries freed by deleteAll or a rehash back out, which the arena alone would not.
    std::pmr::unsynchronized_pool_resource recycled_{&arena_};
    std::pmr::unordered_map<std::pmr::string, PrefValue, KeyHash, std::equal_to<>> values_{&recycled_};
};

} // namespace updraft
