#include "platform/world/RoutineFrames.h"

#include <array>
#include <new>

namespace updraft {

namespace {
// A kept frame holds the link to the next one of its size.
struct FreeFrame {
    FreeFrame* next;
};

constexpr size_t kClasses = RoutineFrames::kMaxPooled / RoutineFrames::kGranule;

std::array<FreeFrame*, kClasses>& freeLists() {
    static std::array<FreeFrame*, kClasses> lists{};
    return lists;
}

size_t classOf(size_t size) {
    return (size + RoutineFrames::kGranule - 1) / RoutineFrames::kGranule - 1;
}
} // namespace

void* RoutineFrames::take(size_t size) {
    if (size == 0 || size > kMaxPooled) {
        return ::operator new(size);
    }
    const size_t c = classOf(size);
    FreeFrame*& head = freeLists()[c];
    if (head != nullptr) {
        FreeFrame* frame = head;
        head = frame->next;
        return frame;
    }
    return ::operator new((c + 1) * kGranule);
}

void RoutineFrames::give(void* frame, size_t size) noexcept {
    if (size == 0 || size > kMaxPooled) {
        ::operator delete(frame);
        return;
    }
    FreeFrame*& head = freeLists()[classOf(size)];
    head = new (frame) FreeFrame{head};
}

} // namespace updraft
