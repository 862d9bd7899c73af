#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace updraft {

// A process-wide list of listeners that objects join when activated and leave when deactivated; raising
// it calls every listener that was there when the raise began and has not left since. Listeners leave by
// owner, so an owner may leave (or another join) from inside a call.
template <class... Args>
class LaunchEvent {
public:
    void join(const void* owner, std::function<void(Args...)> call) {
        leave(owner);
        listeners_.push_back({owner, std::move(call), true});
    }

    void leave(const void* owner) {
        for (Listener& l : listeners_) {
            if (l.owner == owner) {
                l.alive = false;
            }
        }
        compact();
    }

    void raise(Args... args) {
        ++raising_;
        const size_t count = listeners_.size();
        for (size_t n = 0; n < count; ++n) {
            if (listeners_[n].alive) {
                // A copy: a join inside the call may move the list.
                std::function<void(Args...)> call = listeners_[n].call;
                call(args...);
            }
        }
        --raising_;
        compact();
    }

    bool joined(const void* owner) const {
        return std::any_of(listeners_.begin(), listeners_.end(),
                           [owner](const Listener& l) { return l.alive && l.owner == owner; });
    }

    size_t listenerCount() const {
        return static_cast<size_t>(
            std::count_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return l.alive; }));
    }

private:
    struct Listener {
        const void* owner;
        std::function<void(Args...)> call;
        bool alive;
    };

    void compact() {
        if (raising_ == 0) {
            std::erase_if(listeners_, [](const Listener& l) { return !l.alive; });
        }
    }

    std::vector<Listener> listeners_;
    int raising_ = 0;
};

} // namespace updraft
