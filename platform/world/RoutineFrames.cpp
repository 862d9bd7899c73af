#include "platform/world/RoutineFrames.h"

#include <array>
#include <cstddef>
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

// The next unused bytes of the store, or null when it cannot give that many.
void* cutFromStore(size_t bytes) {
    alignas(RoutineFrames::kGranule) static std::array<std::byte, RoutineFrames::kStoreBytes> store;
    static size_t used = 0;
    if (store.size() - used < bytes) {
        return nullptr;
    }
    void* frame = store.data() + used;
    used += bytes;
    return frame;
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
    const size_t bytes = (c + 1) * kGranule;
    if (void* frame = cutFromStore(bytes)) {
        return frame;
    }
    return ::operator new(bytes);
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
