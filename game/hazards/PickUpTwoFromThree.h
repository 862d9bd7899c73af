#pragma once

#include <vector>

namespace updraft {

struct TwoPositions {
    int num1 = 0;
    int num2 = 0;
};

// Two different positions of 0 .. 2, in order, each of the six ordered pairs equally likely. The list is
// the caller's working list: it is refilled with 0, 1, 2 and left holding the two positions other than num1.
TwoPositions PickUpTwoFromThree(std::vector<int>& list);

} // namespace updraft
