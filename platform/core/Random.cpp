/*
 * Generates the game's random numbers from one shared state of four words, which each draw
 * advances. Every range and value is built on nextU32(), so the same seed and the same order of
 * calls repeat the same results. Without a seed, the fixed starting state is used.
 */
#include "platform/core/Random.h"

#include <charconv>
#include <system_error>

namespace updraft {

uint32_t Random::s_[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u};

namespace {
uint64_t splitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint32_t rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
} // namespace

bool Random::parseSeed(std::string_view text, uint64_t& seed) {
    const char* end = text.data() + text.size();
    uint64_t value = 0;
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be a decimal number that fits 64 bits: "12a", "-1" and an empty text
    // fail and leave seed untouched.
    if (text.empty() || error != std::errc() || stop != end) {
        return false;
    }
    seed = value;
    return true;
}

void Random::seed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = splitMix64(x);
    uint64_t b = splitMix64(x);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
    // An all-zero state would produce only zeros for ever.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) {
        s_[0] = 1;
    }
}

uint32_t Random::nextU32() {
    uint32_t result = rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

int Random::range(int a, int b) {
    // An empty or reversed range returns a without a draw, so the sequence does not advance.
    if (b <= a) {
        return a;
    }
    // Widened first, since b - a can overflow an int. For range(0, 3), a draw of 0x80000000 picks
    // 1; b itself is never picked.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Multiply-shift maps 32 random bits onto the span without a modulo's bias towards small values.
    uint64_t pick = (static_cast<uint64_t>(nextU32()) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(pick));
}

float Random::value() {
    // 24 bits give every float step in 0 .. 1; dividing by 2^24 - 1 makes both ends reachable.
    return static_cast<float>(nextU32() >> 8) / 16777215.0f;
}

// Unlike the int version, this one can reach the upper end and accepts b below a.
float Random::range(float a, float b) {
    return a + (b - a) * value();
}

} // namespace updraft
