#pragma once

#include <cstddef>

namespace updraft {

// Where timed sequences keep their coroutine frames: freed frames are kept by size and handed out again.
// A size that has none free is cut from a store set aside with the program, and only once that is used
// up from the heap, so that starting a sequence in play does not reach the heap. Frames of more than
// kMaxPooled bytes come from the heap each time. For the game loop's thread only.
class RoutineFrames {
public:
    static constexpr size_t kGranule = 64;
    static constexpr size_t kMaxPooled = 4096;
    static constexpr size_t kStoreBytes = 64 * 1024;

    static void* take(size_t size);
    static void give(void* frame, size_t size) noexcept;
};

} // namespace updraft
