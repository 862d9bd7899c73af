#pragma once

#include <cstdint>
#include <string_view>

namespace updraft {

// The game's one seeded generator. The engine (xoshiro128**) and the mapping to ranges are our own code,
// so a seed gives the same draws on every machine and library version.
class Random {
public:
    static void seed(uint64_t seed);
    // A seed as typed by a person: decimal digits only, any unsigned 64-bit value.
    static bool parseSeed(std::string_view text, uint64_t& seed);
    // Integers from a to b - 1 (a when b <= a).
    static int range(int a, int b);
    // Reals from a to b, both ends included.
    static float range(float a, float b);
    // A real from 0 to 1, both included.
    static float value();
    static uint32_t nextU32();
    // A digest of the generator's state that draws nothing.
    static uint32_t peek() { return s_[0] ^ s_[1] ^ s_[2] ^ s_[3]; }

private:
    static uint32_t s_[4];
};

} // namespace updraft
