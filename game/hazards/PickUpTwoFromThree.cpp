/*
 * Draws the second position from the two entries left after erasing the first, so the two differ
 * without a redraw.
 */
#include "game/hazards/PickUpTwoFromThree.h"

#include "platform/core/Random.h"

#include <cstddef>

namespace updraft {

TwoPositions PickUpTwoFromThree(std::vector<int>& list) {
    list = {0, 1, 2};
    TwoPositions pair;
    const auto first = list.begin() + Random::range(0, 3);
    // Read before the erase, which makes the iterator invalid.
    pair.num1 = *first;
    list.erase(first);
    pair.num2 = list[static_cast<std::size_t>(Random::range(0, 2))];
    return pair;
}

} // namespace updraft
