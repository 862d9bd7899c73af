#include "platform/world/RoutineFrames.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace updraft {
namespace {

// Frames in use at once never share a byte, those cut from the set-aside store and those from the heap
// once it is used up alike; a frame given back is handed out again to the next frame of its size.
TEST(RoutineFrames, FramesInUseNeverOverlapAndGivenBackFramesAreHandedOutAgain) {
    struct Taken {
        unsigned char* at;
        size_t size;
    };
    std::vector<Taken> taken;
    size_t total = 0;
    for (size_t n = 0; total < 2 * RoutineFrames::kStoreBytes; ++n) {
        const size_t size = 40 + (n * 997) % (RoutineFrames::kMaxPooled - 40);
        auto* at = static_cast<unsigned char*>(RoutineFrames::take(size));
        ASSERT_EQ(reinterpret_cast<uintptr_t>(at) % alignof(std::max_align_t), 0u);
        std::memset(at, static_cast<int>(n % 251), size);
        taken.push_back({at, size});
        total += size;
    }
    for (size_t n = 0; n < taken.size(); ++n) {
        for (size_t b = 0; b < taken[n].size; ++b) {
            ASSERT_EQ(taken[n].at[b], n % 251) << "frame " << n << " byte " << b;
        }
    }

    const Taken last = taken.back();
    RoutineFrames::give(last.at, last.size);
    EXPECT_EQ(RoutineFrames::take(last.size), last.at);
    for (const Taken& t : taken) {
        RoutineFrames::give(t.at, t.size);
    }
}

} // namespace
} // namespace updraft
