#pragma once

namespace updraft {

// The static `instance` of a manager-like component. The component registers itself when created; the
// instance is cleared when that component is destroyed, so no stale pointer survives a screen change.
template <class T>
class SingleInstance {
public:
    static inline T* instance = nullptr;

protected:
    void registerInstance() {
        registered_ = static_cast<T*>(this);
        instance = registered_;
    }
    ~SingleInstance() {
        if (registered_ != nullptr && instance == registered_) {
            instance = nullptr;
        }
    }

private:
    T* registered_ = nullptr;
};

} // namespace updraft
