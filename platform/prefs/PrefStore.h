#pragma once

#include <string>

namespace updraft {

// A persistent map from a text key to an int or a float. Values keep their type: reading a key
// through the other type gives the default, and writing it with the other type replaces it.
class PrefStore {
public:
    PrefStore() = default;
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;
    virtual ~PrefStore() = default;

    virtual int getInt(const std::string& key, int defaultValue = 0) = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual float getFloat(const std::string& key, float defaultValue = 0.0f) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual bool hasKey(const std::string& key) = 0;
    virtual void deleteAll() = 0;
    // Called once a frame: a store whose file was locked tries to write what it kept back.
    virtual void retrySaving() {}

    // The store the game code uses. Until one is set it is an in-memory store that lives for the
    // whole process, so code that runs before the app has opened its file still works.
    static PrefStore& current();
    // The caller keeps ownership; nullptr goes back to the in-memory store.
    static void setCurrent(PrefStore* store);
};

} // namespace updraft
