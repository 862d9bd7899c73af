/*
 * Checks that a RingQueue keeps its order while elements wrap round the buffer and while the
 * buffer grows. Numbers are pushed in rising order, so a lost, repeated or misplaced element shows
 * up as a wrong number. The contents helper copies the queue through its iterators, which tests
 * iteration as well as front and back.
 */
#include "platform/core/RingQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace updraft {
namespace {

std::vector<int> contents(const RingQueue<int>& q) {
    return {q.begin(), q.end()};
}

TEST(RingQueue, KeepsFirstInFirstOutAcrossTheWrapAndWhileGrowing) {
    RingQueue<int> q;
    EXPECT_TRUE(q.empty());
    int next = 0;
    int expected = 0;
    // Round and round the ring, then past its size with the head in the middle of it.
    for (int round = 0; round < 5; ++round) {
        for (int n = 0; n < 6; ++n) {
            q.push_back(next++);
        }
        for (int n = 0; n < 5; ++n) {
            ASSERT_EQ(q.front(), expected++);
            q.pop_front();
        }
    }
    // Each round adds six and removes five. After five rounds 30 numbers went in and 25 came out,
    // leaving 25 to 29.
    EXPECT_EQ(contents(q), (std::vector<int>{25, 26, 27, 28, 29}));
    for (int n = 0; n < 20; ++n) {
        q.push_back(next++);
    }
    EXPECT_EQ(q.size(), 25u);
    EXPECT_EQ(q.front(), 25);
    EXPECT_EQ(q.back(), 49);
    std::vector<int> all = contents(q);
    for (size_t n = 0; n < all.size(); ++n) {
        EXPECT_EQ(all[n], 25 + static_cast<int>(n));
    }
}

TEST(RingQueue, ReserveMakesRoomWithoutChangingWhatIsQueued) {
    RingQueue<int> q;
    for (int n = 0; n < 8; ++n) {
        q.push_back(n);
    }
    for (int n = 0; n < 5; ++n) {
        q.pop_front();
    }
    q.push_back(8);
    q.push_back(9);
    // Asking for less room than the five queued elements need must not drop any of them.
    q.reserve(3);
    q.reserve(40);
    EXPECT_EQ(contents(q), (std::vector<int>{5, 6, 7, 8, 9}));
    // These 35 pushes bring the queue to exactly the 40 elements reserved.
    for (int n = 10; n < 45; ++n) {
        q.push_back(n);
    }
    EXPECT_EQ(q.size(), 40u);
    EXPECT_EQ(q.front(), 5);
    EXPECT_EQ(q.back(), 44);
}

} // namespace
} // namespace updraft
