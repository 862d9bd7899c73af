#pragma once

#include "platform/world/RoutineFrames.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace updraft {

// A timed sequence: a coroutine started on a component that waits for game time between its steps.
// Written as a member function returning Routine and started with Component::startRoutine. GCC 12 rules:
// awaitables take plain values only, no temporary with a destructor inside a co_await expression, no
// capturing lambda as a coroutine, no reference parameter kept across a suspension.
class Routine {
public:
    struct promise_type {
        float waitSeconds = 0.0f;

        static void* operator new(size_t size) { return RoutineFrames::take(size); }
        static void operator delete(void* frame, size_t size) noexcept { RoutineFrames::give(frame, size); }

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_{};
};

// co_await wait(S): resume on the first frame at which the scaled time since the wait began is >= S.
struct Wait {
    float seconds;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitSeconds = seconds; }
    void await_resume() const noexcept {}
};

inline Wait wait(float seconds) {
    return Wait{seconds};
}

// Identifies a started sequence; 0 means none.
struct RoutineHandle {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

} // namespace updraft
